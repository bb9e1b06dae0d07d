#pragma once
// Acting on whatever the key window shows, by what a person reads on it, as a person would; every touch
// enters through UIApplication sendEvent:. A view shows to a person when it is in the key window, neither it
// nor a view around it is hidden or transparent, and a finger at its centre reaches it (nothing covers it,
// no scrolling view clips it away).
#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/window.h"

namespace uikit::testing {

// The key window; throws std::logic_error when there is none.
objc::Ref<UIWindow> keyWindow();

// The front-most view showing `text` (uikit::shownText): a label, a button or bar button title, a field,
// a cell's title. Nil when nothing shows it.
objc::Ref<UIView> viewShowing(std::string_view text);
// Taps the middle of the view showing `text`; throws std::logic_error naming the text when none does.
void tapText(std::string_view text);
// The switch of the row whose title is `title`: the one switch nearest around that text. Throws
// std::logic_error when the title does not show, or no single switch belongs with it.
objc::Ref<UISwitch> switchOfRow(std::string_view title);
// Taps the button titled `title` of the alert or sheet on top of the key window's screen. Throws
// std::logic_error, touching nothing, when no alert shows or it has no enabled action of that title.
void chooseInAlert(std::string_view title);

// A finger taps a point of the key window.
void touchAt(CGPoint point);
// A finger rests on a point of the key window for `seconds` of the virtual clock, then lifts.
void pressAt(CGPoint point, double seconds);
// A finger goes down at `from`, moves evenly to `to` over `seconds` of the virtual clock (a move every
// sixtieth of a second), and lifts.
void dragAlong(CGPoint from, CGPoint to, double seconds);

}  // namespace uikit::testing
