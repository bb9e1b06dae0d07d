#include "platform/uikit/rotation.h"

#include <vector>

#include "platform/uikit/application.h"

namespace uikit {
namespace {

UIInterfaceOrientation current = UIInterfaceOrientation::portrait;

bool isLandscape(UIInterfaceOrientation o) {
    return o == UIInterfaceOrientation::landscapeLeft || o == UIInterfaceOrientation::landscapeRight;
}

// Parents before their children, presenters before what they present.
void collectShown(UIViewController* controller, UIWindow* window,
                  std::vector<objc::Ref<UIViewController>>& out) {
    out.emplace_back(controller);
    for (const auto& child : controller->childViewControllers())
        if (child->isViewLoaded() && child->view()->window().get() == window)
            collectShown(child, window, out);
    if (auto presented = controller->presentedViewController(); presented && presented->isViewLoaded())
        collectShown(presented, window, out);
}

}  // namespace

UIInterfaceOrientation interfaceOrientation() {
    return current;
}

void rotateInterface(UIInterfaceOrientation orientation, double duration) {
    if (orientation == current) return;
    UIInterfaceOrientation before = current;
    bool turnsSideways = isLandscape(orientation) != isLandscape(before);

    std::vector<objc::Ref<UIViewController>> shown;
    for (const auto& window : std::vector(UIApplication::sharedApplication()->windows())) {
        auto root = window->rootViewController();
        if (window->isHidden() || !root) continue;
        std::vector<objc::Ref<UIViewController>> inWindow;
        collectShown(root, window, inWindow);
        CGSize old = window->bounds().size;
        CGSize turned = turnsSideways ? CGSize{old.height, old.width} : old;
        for (const auto& c : inWindow) {
            objc::send<void(long, double)>(c.get(), "willRotateToInterfaceOrientation:duration:",
                                           static_cast<long>(orientation), duration);
            objc::send<void(CGSize, objc::id)>(
                c.get(), "viewWillTransitionToSize:withTransitionCoordinator:", turned, nullptr);
        }
        window->setFrame({{0, 0}, turned});
        for (const auto& c : inWindow)
            if (auto view = c->view(); view->frame() == CGRect{{0, 0}, old}) view->setFrame({{0, 0}, turned});
        shown.insert(shown.end(), inWindow.begin(), inWindow.end());
    }
    current = orientation;
    for (const auto& c : shown)
        objc::send<void(long)>(c.get(), "didRotateFromInterfaceOrientation:", static_cast<long>(before));
}

}  // namespace uikit
