#include "host/ad_views.h"

#include "host/host_class.h"

namespace host {

struct AdViewMethods {
    static void closeAd(objc::Object* self, objc::SEL, long reason) {
        auto* ad = static_cast<WBAdSdkFlashAdView*>(self);
        ad->closedWith_ = reason;
        ad->setHidden(true);
    }
    static objc::Ref<> initRedPacket(objc::Object* self, objc::SEL, CGRect frame, long completeCount) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", frame);
        static_cast<WBReadRedPacketView*>(self)->completeCount_ = completeCount;
        return me;
    }
    static objc::Ref<> initLottery(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(WBNavLotteryButton::staticClass(), self, cmd, frame);
        static_cast<WBNavLotteryButton*>(self)->setTitle("抽奖");
        return me;
    }
    static void didMoveToSuperview(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WBAdSdkFlashAdView::staticClass(), self, cmd);
    }
};

objc::Class WBAdSdkFlashAdView::staticClass() {
    static const objc::Class cls = HostClass<WBAdSdkFlashAdView>(kClassName, UIView::staticClass())
                                       .method("closeAd:", AdViewMethods::closeAd)
                                       .method("didMoveToSuperview", AdViewMethods::didMoveToSuperview)
                                       .get();
    return cls;
}

objc::Ref<WBAdSdkFlashAdView> WBAdSdkFlashAdView::make(CGRect frame) {
    return objc::cast<WBAdSdkFlashAdView>(UIView::make(frame, requireClass<WBAdSdkFlashAdView>()));
}

objc::Class WBReadRedPacketView::staticClass() {
    static const objc::Class cls = HostClass<WBReadRedPacketView>(kClassName, UIView::staticClass())
                                       .method("initWithFrame:completeCount:", AdViewMethods::initRedPacket)
                                       .get();
    return cls;
}

objc::Ref<WBReadRedPacketView> WBReadRedPacketView::make(CGRect frame, long completeCount) {
    objc::Ref<> view = requireClass<WBReadRedPacketView>()->createInstance();
    return objc::cast<WBReadRedPacketView>(objc::send<objc::Ref<>(CGRect, long)>(
        view.get(), "initWithFrame:completeCount:", frame, completeCount));
}

objc::Class WBNavLotteryButton::staticClass() {
    static const objc::Class cls = HostClass<WBNavLotteryButton>(kClassName, UIButton::staticClass())
                                       .method("initWithFrame:", AdViewMethods::initLottery)
                                       .get();
    return cls;
}

objc::Ref<WBNavLotteryButton> WBNavLotteryButton::make(CGRect frame) {
    objc::Ref<> button = requireClass<WBNavLotteryButton>()->createInstance();
    return objc::cast<WBNavLotteryButton>(
        objc::send<objc::Ref<>(CGRect)>(button.get(), "initWithFrame:", frame));
}

}  // namespace host
