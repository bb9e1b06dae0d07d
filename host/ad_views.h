#pragma once
// The advertisements the app shows: a full-screen splash ad that closes itself with a reason, a red-packet
// banner in reading pages and a lottery button in the navigation bar.
#include "platform/uikit/button.h"

namespace host {

class WBAdSdkFlashAdView : public UIView {
public:
    static constexpr const char* kClassName = "WBAdSdkFlashAdView";
    static objc::Class staticClass();
    static objc::Ref<WBAdSdkFlashAdView> make(CGRect frame);

    // The reason of closeAd: (1 the person skipped it, 2 closed by the app), 0 while open.
    long closedWith() const { return closedWith_; }

private:
    friend struct AdViewMethods;
    long closedWith_ = 0;
};

class WBReadRedPacketView : public UIView {
public:
    static constexpr const char* kClassName = "WBReadRedPacketView";
    static objc::Class staticClass();
    // Sent initWithFrame:completeCount:; nil when the init answers none.
    static objc::Ref<WBReadRedPacketView> make(CGRect frame, long completeCount);

    long completeCount() const { return completeCount_; }

private:
    friend struct AdViewMethods;
    long completeCount_ = 0;
};

class WBNavLotteryButton : public UIButton {
public:
    static constexpr const char* kClassName = "WBNavLotteryButton";
    static objc::Class staticClass();
    // Sent initWithFrame:; nil when the init answers none.
    static objc::Ref<WBNavLotteryButton> make(CGRect frame);
};

}  // namespace host
