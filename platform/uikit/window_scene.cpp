#include "platform/uikit/window_scene.h"

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsset.h"
#include "platform/uikit/application.h"

namespace {

objc::Ref<NSArray> appWindows() {
    const auto& windows = UIApplication::sharedApplication()->windows();
    return NSArray::make({windows.begin(), windows.end()});
}

}  // namespace

struct UIWindowSceneMethods {
    static long activationState(objc::Object*, objc::SEL) {
        return static_cast<long>(UIApplication::sharedApplication()->applicationState());
    }
    static objc::Ref<NSArray> windows(objc::Object*, objc::SEL) { return appWindows(); }
    static objc::Ref<UIWindow> keyWindow(objc::Object*, objc::SEL) {
        return UIApplication::sharedApplication()->keyWindow();
    }
    static objc::Ref<UIScreen> screen(objc::Object*, objc::SEL) {
        return objc::Ref<UIScreen>(UIScreen::mainScreen());
    }

    static objc::Ref<NSSet> connectedScenes(objc::Object*, objc::SEL) {
        return NSSet::make({objc::Ref<>(UIWindowScene::main())});
    }
    static objc::Ref<UIWindowScene> sceneOfWindow(objc::Object*, objc::SEL) {
        return objc::Ref<UIWindowScene>(UIWindowScene::main());
    }

    static objc::Class define() {
        objc::Class scene = objc::ClassBuilder<UIWindowScene>("UIScene", UIResponder::staticClass())
                                .method("activationState", activationState)
                                .get();
        objc::Class cls = objc::ClassBuilder<UIWindowScene>("UIWindowScene", scene)
                              .method("windows", windows)
                              .method("keyWindow", keyWindow)
                              .method("screen", screen)
                              .get();
        objc::addMethod(UIApplication::staticClass(), objc::sel("connectedScenes"), connectedScenes);
        objc::addMethod(UIWindow::staticClass(), objc::sel("windowScene"), sceneOfWindow);
        return cls;
    }
};

objc::Class UIWindowScene::staticClass() {
    static const objc::Class cls = UIWindowSceneMethods::define();
    return cls;
}

UIWindowScene* UIWindowScene::main() {
    // Connected for the life of the process, as the app's one scene is.
    static UIWindowScene* const scene = [] {
        auto* s = new UIWindowScene;
        s->setIsa(staticClass());
        return s;
    }();
    return scene;
}

std::vector<objc::Ref<UIWindow>> UIWindowScene::windows() const {
    std::vector<objc::Ref<UIWindow>> windows;
    auto listed = objc::send<objc::Ref<NSArray>>(this, "windows");
    for (const auto& w : listed->items()) windows.push_back(objc::cast<UIWindow>(w));
    return windows;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIWindowScene::staticClass();
}  // namespace
