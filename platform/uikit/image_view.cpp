#include "platform/uikit/image_view.h"

#include "platform/uikit/accessor.h"

struct UIImageViewMethods {
    static objc::Ref<> initWithImage(objc::Object* self, objc::SEL, UIImage* image) {
        CGRect frame{{0, 0}, image ? image->size() : CGSize{}};
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", frame);
        static_cast<UIImageView*>(self)->image_ = image;
        return me;
    }
    static CGSize sizeThatFits(objc::Object* self, objc::SEL, CGSize) {
        auto& image = static_cast<UIImageView*>(self)->image_;
        return image ? image->size() : CGSize{};
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UIImageView> b("UIImageView", UIView::staticClass());
        addAccessors<&UIImageView::image_>(b, "image", "setImage:");
        addAccessors<&UIImageView::tintColor_>(b, "tintColor", "setTintColor:");
        return b.method("initWithImage:", initWithImage).method("sizeThatFits:", sizeThatFits).get();
    }
};

objc::Class UIImageView::staticClass() {
    static const objc::Class cls = UIImageViewMethods::define();
    return cls;
}

objc::Ref<UIImageView> UIImageView::make(UIImage* image) {
    auto view = objc::cast<UIImageView>(staticClass()->createInstance());
    objc::send<objc::Ref<>(objc::id)>(view.get(), "initWithImage:", image);
    return view;
}
