#include "host/image_viewer.h"

#include "host/host_class.h"
#include "platform/uikit/long_press_gesture_recognizer.h"

namespace host {

struct ImageViewerMethods {
    static WCC2CImageScrollView* viewer(objc::Object* self) {
        return static_cast<WCC2CImageScrollView*>(self);
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCC2CImageScrollView::staticClass(), self, cmd);
        if (viewer(self)->imageView_) viewer(self)->imageView_->setFrame(viewer(self)->bounds());
    }
    static void onCloseBtnClick(objc::Object* self, objc::SEL, objc::Object*) {
        viewer(self)->closed_ = true;
        viewer(self)->removeFromSuperview();
    }
    static void onLongPress(objc::Object*, objc::SEL, objc::Object*) {}
    static void setImage(objc::Object* self, objc::SEL, objc::Object* image, objc::Object* data,
                         bool origin) {
        auto* info = static_cast<CExtendInfoOfImg*>(self);
        info->image_ = image;
        info->data_ = data;
        info->isOriginImage_ = origin;
    }
};

objc::Class WCC2CImageScrollView::staticClass() {
    using M = ImageViewerMethods;
    static const objc::Class cls = HostClass<WCC2CImageScrollView>(kClassName, UIScrollView::staticClass())
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .method("onCloseBtnClick:", M::onCloseBtnClick)
                                       .method("onLongPress:", M::onLongPress)
                                       .get();
    return cls;
}

objc::Ref<WCC2CImageScrollView> WCC2CImageScrollView::make(CGRect frame, UIImage* image) {
    auto v = objc::cast<WCC2CImageScrollView>(UIView::make(frame, requireClass<WCC2CImageScrollView>()));
    v->imageView_ = UIImageView::make(image);
    v->addSubview(v->imageView_.get());
    v->addGestureRecognizer(UILongPressGestureRecognizer::make(v.get(), objc::sel("onLongPress:")).get());
    return v;
}

objc::Class CExtendInfoOfImg::staticClass() {
    static const objc::Class cls =
        HostClass<CExtendInfoOfImg>(kClassName, objc::rootClass())
            .method("setImage:withData:isOriginImage:", ImageViewerMethods::setImage)
            .get();
    return cls;
}

objc::Ref<CExtendInfoOfImg> CExtendInfoOfImg::make() {
    auto info = objc::Ref<CExtendInfoOfImg>::adopt(new CExtendInfoOfImg);
    info->setIsa(requireClass<CExtendInfoOfImg>());
    return info;
}

}  // namespace host
