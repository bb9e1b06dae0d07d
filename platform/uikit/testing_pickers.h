#pragma once
// Answering the system pickers, the share sheet, the edit menu and drops as a person would. Each picker
// must be on top of the key window's screen; otherwise the call throws std::logic_error and changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/color.h"
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

namespace uikit::testing {

// Picks these files in the document picker; none is a cancel. Several need multiple selection.
void pickDocuments(const std::vector<std::string>& paths);
// Chooses these photos in the photo picker; none is a cancel. No more than its selection limit.
void pickPhotos(const std::vector<objc::Ref<UIImage>>& images);
// Picks a colour in the colour picker, which stays until closed.
void pickColor(UIColor* color);
void closeColorPicker();
// Finishes the share sheet with the activity of that type ("com.apple.UIKit.activity.CopyToPasteboard" …);
// an empty type cancels it.
void completeShare(std::string_view activityType);
// Taps the item of the visible edit menu titled `title`; false when no responder takes its action.
bool chooseMenuItem(std::string_view title);
// Drops `objects` in the middle of `view`, on its drop interaction, as a drag from within the app: each in an
// item provider, with the object as the item's local object. What the delegate loads from the session has
// reached it on the main queue when this returns. Whether the drop was performed.
bool drop(UIView* view, const std::vector<objc::Ref<>>& objects);
// A person drops these photos on `view`, as drop() does.
bool dropImages(UIView* view, const std::vector<objc::Ref<UIImage>>& images);

}  // namespace uikit::testing
