#include "host/fake_head_image_view.h"

#include "host/host_class.h"

namespace host {

struct FakeHeadImageViewMethods {
    static FakeHeadImageView* fake(objc::Object* self) { return static_cast<FakeHeadImageView*>(self); }

    static objc::Ref<> initWithRoundCorner(objc::Object* self, objc::SEL, bool roundCorner) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {40, 40}});
        FakeHeadImageView* f = fake(self);
        f->roundCorner_ = roundCorner;
        f->imageView_ = UIImageView::make(nullptr);
        f->imageView_->setBackgroundColor(UIColor::white(0.85));
        f->borderView_ = UIImageView::make(nullptr);
        f->addSubview(f->imageView_);
        f->addSubview(f->borderView_);
        return me;
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(FakeHeadImageView::staticClass(), self, cmd);
        FakeHeadImageView* f = fake(self);
        for (UIImageView* part : {f->imageView_.get(), f->borderView_.get()}) {
            part->setFrame(f->bounds());
            part->layer()->setCornerRadius(f->roundCorner_ ? f->cornerSize_ : 0);
            part->layer()->setMasksToBounds(f->roundCorner_);
        }
    }
    static void setCornerSize(objc::Object* self, objc::SEL, unsigned int size) {
        fake(self)->cornerSize_ = size;
        fake(self)->setNeedsLayout();
    }
};

objc::Class FakeHeadImageView::staticClass() {
    using M = FakeHeadImageViewMethods;
    static const objc::Class cls = HostClass<FakeHeadImageView>(kClassName, UIView::staticClass())
                                       .field<&FakeHeadImageView::imageView_>("m_headImageView")
                                       .field<&FakeHeadImageView::borderView_>("m_borderImageView")
                                       .method("initWithRoundCorner:", M::initWithRoundCorner)
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .method("setConerSize:", M::setCornerSize)
                                       .get();
    return cls;
}

objc::Ref<FakeHeadImageView> FakeHeadImageView::make(bool roundCorner) {
    auto view = objc::cast<FakeHeadImageView>(requireClass<FakeHeadImageView>()->createInstance());
    objc::send<objc::Ref<>(bool)>(view.get(), "initWithRoundCorner:", roundCorner);
    return view;
}

}  // namespace host
