#pragma once
// The chat input box's look: a placeholder of the user's choice, rounded corners and a border, each group
// with its own switch, applied only while a chat screen is on screen.
#include "platform/foundation/nsstring.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/color.h"

class UIView;

namespace zn::input_box {

inline constexpr const char* kDefaultPlaceholder = "我爱你呀";
inline constexpr double kDefaultFontSize = 15, kDefaultOpacity = 0.5, kDefaultCornerRadius = 18,
                        kDefaultBorderWidth = 1;

// What the box is styled with: the stored settings and the objects made of them, made again only when the
// store changes.
struct Style {
    bool placeholder = false, corners = false, border = false;
    double cornerRadius = kDefaultCornerRadius;
    double borderWidth = kDefaultBorderWidth;  // with the border on
    objc::Ref<UIColor> borderColor;            // the clear colour with the border off
    objc::Ref<UIColor> placeholderColor;       // these three with the placeholder on
    objc::Ref<NSAttributedString> attributedPlaceholder;
    objc::Ref<NSString> placeholderText;
};

// Whether a chat screen is on screen: set when one loads or is about to appear, cleared when one is about
// to disappear.
void setInChat(bool inChat);
// The stored style while a chat screen is on screen; outside one, every group is off.
const Style& currentStyle();

// Applies the placeholder, then the frame; or only the frame when the placeholder is off.
void applyFullStyle(const Style& style, UIView* textView);
// Corners and border; with both off, resets radius and width and stops clipping.
void applyFrameStyle(const Style& style, UIView* view);

}  // namespace zn::input_box
