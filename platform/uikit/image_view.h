#pragma once
// Image views: a view showing an image, sized to it when made with one.
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

class UIImageView : public UIView {
public:
    static objc::Class staticClass();
    // initWithImage:; the frame takes the image's size.
    static objc::Ref<UIImageView> make(UIImage* image);

    objc::Ref<UIImage> image() const { return objc::send<objc::Ref<UIImage>>(this, "image"); }
    void setImage(UIImage* image) { objc::send<void(objc::id)>(this, "setImage:", image); }
    objc::Ref<UIColor> tintColor() const { return objc::send<objc::Ref<UIColor>>(this, "tintColor"); }
    void setTintColor(UIColor* color) { objc::send<void(objc::id)>(this, "setTintColor:", color); }

private:
    friend struct UIImageViewMethods;
    objc::Ref<UIImage> image_;
    objc::Ref<UIColor> tintColor_;
};
