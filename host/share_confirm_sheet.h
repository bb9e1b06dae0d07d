#pragma once
// The sheet that asks before sending things shared into a chat: a title over the messages waiting, shown
// over the screen that asked, with "取消" and "发送". Sending puts each waiting message into its chat as the
// user's, through the message manager; either button closes the sheet.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/button.h"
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
    // Nil until the sheet shows.
    UIButton* sendButton() const { return sendButton_.get(); }
    UIButton* cancelButton() const { return cancelButton_.get(); }
    // The sheet showing over `controller`'s view, nil when none.
    static SharePreConfirmSheetView* showingOver(UIViewController* controller);

private:
    friend struct ShareSheetMethods;
    objc::Ref<NSString> title_;
    objc::Ref<NSArray> messages_;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<UIButton> sendButton_, cancelButton_;
};

}  // namespace host
