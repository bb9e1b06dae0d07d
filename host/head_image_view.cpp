#include "host/head_image_view.h"

#include "host/host_class.h"

namespace host {

struct MMHeadImageViewMethods {
    static MMHeadImageView* head(objc::Object* self) { return static_cast<MMHeadImageView*>(self); }

    static objc::Ref<> initWithUser(objc::Object* self, objc::SEL, NSString* userName, NSString* url,
                                    bool autoUpdate, bool roundCorner) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {40, 40}});
        MMHeadImageView* h = head(self);
        h->userName_ = userName;
        h->headImageUrl_ = url;
        h->autoUpdate_ = autoUpdate;
        h->roundCorner_ = roundCorner;
        h->imageView_ = UIImageView::make(nullptr);
        h->addSubview(h->imageView_);
        return me;
    }
    static objc::Ref<> headImageView(objc::Object* self, objc::SEL) { return head(self)->imageView_; }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MMHeadImageView::staticClass(), self, cmd);
        MMHeadImageView* h = head(self);
        h->imageView_->setFrame(h->bounds());
        h->imageView_->layer()->setCornerRadius(h->roundCorner_ ? h->cornerSize_ : 0);
        h->imageView_->layer()->setMasksToBounds(h->roundCorner_);
    }
    static void setCornerSize(objc::Object* self, objc::SEL, unsigned int size) {
        head(self)->cornerSize_ = size;
        head(self)->setNeedsLayout();
    }
};

objc::Class MMHeadImageView::staticClass() {
    using M = MMHeadImageViewMethods;
    static const objc::Class cls =
        HostClass<MMHeadImageView>(kClassName, UIView::staticClass())
            .field<&MMHeadImageView::userName_>("m_nsUsrName")
            .field<&MMHeadImageView::headImageUrl_>("m_nsHeadImgUrl")
            .field<&MMHeadImageView::imageView_>("m_headImageView")
            .method("headImageView", M::headImageView)
            .method("initWithUsrName:headImgUrl:bAutoUpdate:bRoundCorner:", M::initWithUser)
            .method("layoutSubviews", M::layoutSubviews)
            .method("setConerSize:", M::setCornerSize)
            .get();
    return cls;
}

objc::Ref<MMHeadImageView> MMHeadImageView::make(NSString* userName, NSString* headImageUrl,
                                                 bool roundCorner) {
    auto view = objc::cast<MMHeadImageView>(requireClass<MMHeadImageView>()->createInstance());
    objc::send<objc::Ref<>(objc::id, objc::id, bool, bool)>(
        view.get(), "initWithUsrName:headImgUrl:bAutoUpdate:bRoundCorner:", userName, headImageUrl, true,
        roundCorner);
    return view;
}

}  // namespace host
