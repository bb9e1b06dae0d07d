#pragma once
// The view of one message in a chat: the sender's head image, a group member's name, and a bubble with the
// message in it. BaseMessageCellView holds the view model; CommonMessageCellView lays the parts out.
#include "host/message_view_model.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/label.h"

namespace host {

class BaseMessageCellView : public UIView {
public:
    static constexpr const char* kClassName = "BaseMessageCellView";
    static objc::Class staticClass();

    CommonMessageViewModel* viewModel() const { return viewModel_.get(); }

protected:
    friend struct MessageCellViewMethods;
    objc::Ref<CommonMessageViewModel> viewModel_;
};

class CommonMessageCellView : public BaseMessageCellView {
public:
    static constexpr const char* kClassName = "CommonMessageCellView";
    static objc::Class staticClass();
    // Sent initWithViewModel:.
    static objc::Ref<CommonMessageCellView> make(CommonMessageViewModel* model);

    UIView* headImageView() const {
        return headImageView_.get();
    }  // an MMHeadImageView when the host has one
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UIView* contentView() const { return contentView_.get(); }
    UILabel* textLabel() const { return textLabel_.get(); }

private:
    friend struct MessageCellViewMethods;
    objc::Ref<UIView> headImageView_, contentView_;
    objc::Ref<UIImageView> bubbleView_;
    objc::Ref<UILabel> nameLabel_, textLabel_;
};

}  // namespace host
