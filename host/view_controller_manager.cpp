/*
 * Registers a manager class with two ways to reach its screens. Its class method answers the
 * navigation controller of the most recently made manager; its instance method answers that
 * instance's main-frame screen. Every link is weak, so an answer turns nil once its object is
 * gone.
 */
#include "host/view_controller_manager.h"

#include "host/host_class.h"

namespace host {
namespace {

// The manager of the app running now; the class answers for it.
objc::WeakRef<CAppViewControllerManager>& current() {
    // Weak, so this record never keeps a manager alive.
    static objc::WeakRef<CAppViewControllerManager> manager;
    return manager;
}

objc::Ref<> currentNavigation(objc::Object*, objc::SEL) {
    auto manager = current().lock();
    return manager ? objc::Ref<>(manager->navigation.lock()) : nullptr;
}
objc::Ref<> mainFrameOf(objc::Object* self, objc::SEL) {
    return static_cast<CAppViewControllerManager*>(self)->mainFrame.lock();
}

}  // namespace

objc::Class CAppViewControllerManager::staticClass() {
    static const objc::Class cls = HostClass<CAppViewControllerManager>(kClassName, objc::rootClass())
                                       .classMethod("getCurrentNavigationController", currentNavigation)
                                       .method("getNewMainFrameViewController", mainFrameOf)
                                       .get();
    return cls;
}

objc::Ref<CAppViewControllerManager> CAppViewControllerManager::make(UINavigationController* navigation,
                                                                     UIViewController* mainFrame) {
    objc::Class cls = staticClass();
    // Without the class, no manager is made and the current one is left as it was.
    if (!cls) return nullptr;
    auto manager = objc::cast<CAppViewControllerManager>(cls->createInstance());
    manager->navigation = navigation;
    manager->mainFrame = mainFrame;
    // The newest manager replaces any earlier one as current.
    current() = manager.get();
    return manager;
}

}  // namespace host
