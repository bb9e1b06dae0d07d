#pragma once
// The panel under a chat's input box: a paged grid of buttons (photos, camera, location …), two rows a page,
// with page dots beneath. Which buttons there are depends on the kind of chat.
#include <string>
#include <vector>

#include "platform/uikit/button.h"
#include "platform/uikit/page_control.h"
#include "platform/uikit/view.h"
#include "platform/uikit/view_controller.h"

namespace host {

class BaseMsgContentViewController;

// The buttons' titles, in the panel's order, for a chat with this user name.
std::vector<std::string> attachmentButtonTitles(std::string_view chatUserName);

// Each button takes the frame calculateEmoticonViewFrameAtIndex:forViewWidth: gives it.
class SelectAttachmentView : public UIView {
public:
    static constexpr const char* kClassName = "SelectAttachmentView";
    static objc::Class staticClass();
    static objc::Ref<SelectAttachmentView> make(const std::vector<std::string>& titles, CGRect frame);

    static constexpr double kHeight = 216;
    const std::vector<objc::Ref<UIButton>>& buttons() const { return buttons_; }

private:
    friend struct AttachmentPanelMethods;
    std::vector<objc::Ref<UIButton>> buttons_;
};

class SelectAttachmentViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "SelectAttachmentViewController";
    static objc::Class staticClass();
    // Opens the panel at the bottom of the chat screen, in place of the keyboard.
    static objc::Ref<SelectAttachmentViewController> openIn(BaseMsgContentViewController* chat);

    SelectAttachmentView* panel() const { return panel_.get(); }
    UIPageControl* pageDots() const { return pageDots_.get(); }

private:
    friend struct AttachmentPanelMethods;
    std::vector<std::string> titles_;
    objc::Ref<SelectAttachmentView> panel_;
    objc::Ref<UIPageControl> pageDots_;
};

}  // namespace host
