#pragma once
// Scenes: the app shows one window scene on the main screen; every window of the app is in it, and its
// activation state follows the application's.
#include <vector>

#include "platform/uikit/screen.h"
#include "platform/uikit/window.h"

enum class UISceneActivationState : long {
    unattached = -1,
    foregroundActive = 0,
    foregroundInactive = 1,
    background = 2
};

class UIWindowScene : public UIResponder {
public:
    static objc::Class staticClass();
    // The one scene, as UIApplication connectedScenes and UIWindow windowScene give it.
    static UIWindowScene* main();

    UISceneActivationState activationState() const {
        return static_cast<UISceneActivationState>(objc::send<long>(this, "activationState"));
    }
    std::vector<objc::Ref<UIWindow>> windows() const;
    objc::Ref<UIWindow> keyWindow() const { return objc::send<objc::Ref<UIWindow>>(this, "keyWindow"); }
    UIScreen* screen() const { return UIScreen::mainScreen(); }

private:
    UIWindowScene() = default;
};
