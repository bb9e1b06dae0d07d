#pragma once
// Logging in on a computer: the phone shows a confirmation screen with a card and a "登录" button; the
// login goes ahead only once the person confirms, on the card or on the screen's button.
#include "platform/uikit/button.h"
#include "platform/uikit/view_controller.h"

namespace host {

class MultiDeviceCardLoginContentView : public UIView {
public:
    static constexpr const char* kClassName = "MultiDeviceCardLoginContentView";
    static objc::Class staticClass();

    long confirmations() const { return confirmations_; }

private:
    friend struct DesktopLoginMethods;
    long confirmations_ = 0;
};

class ExtraDeviceLoginViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "ExtraDeviceLoginViewController";
    static objc::Class staticClass();
    // A login request from a computer: the confirmation screen pushed onto `navigation`.
    static objc::Ref<ExtraDeviceLoginViewController> request(UINavigationController* navigation);

    UIButton* confirmButton() const { return confirmBtn_.get(); }
    MultiDeviceCardLoginContentView* card() const { return card_.get(); }
    // Whether the person (or someone for them) confirmed with the screen's button.
    bool isConfirmed() const { return confirmed_; }

private:
    friend struct DesktopLoginMethods;
    objc::Ref<UIButton> confirmBtn_;
    objc::Ref<MultiDeviceCardLoginContentView> card_;
    bool confirmed_ = false;
};

}  // namespace host
