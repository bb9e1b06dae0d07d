#pragma once
// The head image the app shows where it has no contact to draw: an image view and a border over it, square
// or with rounded corners.
#include "platform/uikit/image_view.h"

namespace host {

class FakeHeadImageView : public UIView {
public:
    static constexpr const char* kClassName = "FakeHeadImageView";
    static objc::Class staticClass();
    // Sent initWithRoundCorner:.
    static objc::Ref<FakeHeadImageView> make(bool roundCorner);

    UIImageView* imageView() const { return imageView_.get(); }
    UIImageView* borderView() const { return borderView_.get(); }

private:
    friend struct FakeHeadImageViewMethods;
    objc::Ref<UIImageView> imageView_, borderView_;
    bool roundCorner_ = false;
    unsigned int cornerSize_ = 4;
};

}  // namespace host
