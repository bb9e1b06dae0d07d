#pragma once
// The sheet that asks before sending things shared into a chat: a title over the messages waiting, shown
// over the screen that asked. Sending them is the chat's, once the person confirms.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view.h"
#include "platform/uikit/view_controller.h"

namespace host {

class SharePreConfirmSheetView : public UIView {
public:
    static constexpr const char* kClassName = "SharePreConfirmSheetView";
    static objc::Class staticClass();

    std::string title() const { return title_ ? title_->utf8() : std::string(); }
    NSArray* messages() const { return messages_.get(); }
    objc::Ref<> delegate() const { return delegate_.lock(); }
    // The sheet showing over `controller`'s view, nil when none.
    static SharePreConfirmSheetView* showingOver(UIViewController* controller);

private:
    friend struct ShareSheetMethods;
    objc::Ref<NSString> title_;
    objc::Ref<NSArray> messages_;
    objc::WeakRef<objc::Object> delegate_;
};

}  // namespace host
