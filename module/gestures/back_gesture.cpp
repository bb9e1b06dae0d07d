// Hooks on UINavigationController. The module's pan aims at the platform's own transition target, so the
// platform drives the back transition; the delegate hooks answer for it only on controllers that carry it.
#include "module/gestures/back_gesture.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "module/gestures/back_gesture_rules.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsarray.h"
#include "platform/objc/associated.h"
#include "platform/text/case_mapping.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/scroll_view.h"

namespace zn {
namespace {

// Only this variable's address matters: it keys the pan attached to each navigation controller.
constexpr char kBackPanKey = 0;

class ZNFullScreenGestureBlacklist : public objc::Object {};

// A missing controller counts as blacklisted, so an empty top of the stack never lets the pan
// begin.
bool isBlacklisted(objc::Object*, objc::SEL, objc::Object* controller) {
    return !controller || back::isBlacklistedName(objc::className(controller));
}
objc::Ref<> sharedBlacklist(objc::Object*, objc::SEL) {
    // The class is looked up by name, so blacklistClass must have registered it before this runs;
    // installFullScreenBackGesture calls it first for that reason.
    static const objc::Ref<> shared = objc::getClass("ZNFullScreenGestureBlacklist")->createInstance();
    return shared;
}
objc::Class blacklistClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ZNFullScreenGestureBlacklist>("ZNFullScreenGestureBlacklist", objc::rootClass())
            .classMethod("sharedInstance", sharedBlacklist)
            .method("isBlacklisted:", isBlacklisted)
            .get();
    return cls;
}

UIGestureRecognizer* backPanOf(const objc::Object* navigation) {
    // Returns non-null only on controllers where installBackPan got far enough to attach its pan;
    // the delegate hooks take this as the sign that they should answer.
    return objc::cast<UIGestureRecognizer>(objc::getAssociatedObject(navigation, &kBackPanKey).get());
}

// The platform's edge swipe keeps its transition in its private target list.
objc::Ref<> transitionTarget(UINavigationController* navigation) {
    auto edge = navigation->interactivePopGestureRecognizer();
    auto targets = objc::cast<NSArray>(safeValueForKey(edge.get(), "_targets"));
    // Without a target list, or with an empty one, there is nothing to drive, and installBackPan
    // leaves the controller untouched.
    if (!targets || targets->count() == 0) return nullptr;
    return safeValueForKey(targets->objectAtIndex(0).get(), "target");
}

void installBackPan(UINavigationController* navigation) {
    auto target = transitionTarget(navigation);
    if (!target) return;
    // The pan sends the platform's own transition action to the edge swipe's first target, so the
    // platform runs the back animation and decides whether it completes.
    auto pan = UIPanGestureRecognizer::make(target.get(), objc::sel("handleNavigationTransition:"));
    // The navigation controller is the pan's delegate, which routes its start through the hooked
    // shouldBegin below.
    pan->setDelegate(navigation);
    objc::send<void>(pan.get(), "setMaximumNumberOfTouches:", 1UL);
    // Touches are not cancelled, so taps and scrolls under the pan keep working.
    pan->setCancelsTouchesInView(false);
    navigation->view()->addGestureRecognizer(pan);
    objc::setAssociatedObject(navigation, &kBackPanKey, pan.get());
    // The edge swipe is switched off so it and the pan do not both start the same transition.
    if (auto edge = navigation->interactivePopGestureRecognizer()) edge->setEnabled(false);
}

bool beginTest(UINavigationController* navigation, objc::Object* recognizer) {
    // A stack of one screen has nothing to go back to.
    if (navigation->viewControllers().size() < 2) return false;
    auto* pan = objc::cast<UIPanGestureRecognizer>(recognizer);
    if (!pan) return false;
    auto blacklist = objc::send<objc::Ref<>>(blacklistClass(), "sharedInstance");
    if (objc::send<bool(objc::id)>(blacklist.get(), "isBlacklisted:", navigation->topViewController().get()))
        return false;
    UIView* view = navigation->view().get();
    CGPoint velocity = pan->velocityInView(view), location = pan->locationInView(view);
    UIScrollView* scroller = nullptr;
    // Walks up from the touched view to the nearest scroll view, if there is one.
    for (auto at = view->hitTest(location); at && !scroller; at = at->superview())
        scroller = objc::cast<UIScrollView>(at.get());
    // Example: an enabled scroll view with content 2000 tall in bounds 800, whose class name holds
    // "web" or "wk", gets the stricter webRule; a page that does not scroll falls to generalRule.
    bool webContent =
        scroller && scroller->isScrollEnabled() &&
        back::scrollsVertically(scroller->contentSize().height, scroller->bounds().size.height) && [&] {
            std::string name = text::toLower(objc::className(scroller));
            return name.find("wk") != std::string::npos || name.find("web") != std::string::npos;
        }();
    return webContent ? back::webRule(location, velocity) : back::generalRule(velocity);
}

bool isEdgePan(const objc::Object* recognizer) {
    return recognizer && objc::isKindOfClass(recognizer, UIScreenEdgePanGestureRecognizer::staticClass());
}

objc::Slot<void()> previousViewDidLoad;
void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    // The previous viewDidLoad runs first, so the view and the edge swipe exist before the pan is
    // added. The switch is read only at load, so controllers loaded earlier keep the state they
    // had.
    previousViewDidLoad(self, cmd);
    objc::guard([self] {
        auto* navigation = objc::cast<UINavigationController>(self);
        if (navigation &&
            NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigFullScreenBackGestureEnabled->utf8()))
            installBackPan(navigation);
    });
}

// Each delegate answer is the module's only where its pan was installed; elsewhere the controller answers as
// it did before.
objc::Slot<bool(objc::id)> previousShouldBegin;
bool shouldBegin(objc::Object* self, objc::SEL cmd, objc::Object* recognizer) {
    auto* navigation = objc::cast<UINavigationController>(self);
    // Where self is not a navigation controller or carries no pan of the module's, the previous
    // answer stands. Otherwise begins starts false and only beginTest's result changes it.
    if (!navigation || !backPanOf(self)) return previousShouldBegin(self, cmd, recognizer);
    bool begins = false;
    objc::guard([&] { begins = beginTest(navigation, recognizer); });
    return begins;
}

objc::Slot<bool(objc::id, objc::id)> previousSimultaneous;
bool simultaneous(objc::Object* self, objc::SEL cmd, objc::Object* recognizer, objc::Object* other) {
    if (!backPanOf(self)) return previousSimultaneous(self, cmd, recognizer, other);
    // On the module's controllers, no recognizer they delegate runs together with another.
    return false;
}

objc::Slot<bool(objc::id, objc::id)> previousRequiredToFailBy;
bool requiredToFailBy(objc::Object* self, objc::SEL cmd, objc::Object* recognizer, objc::Object* other) {
    if (!backPanOf(self)) return previousRequiredToFailBy(self, cmd, recognizer, other);
    // The other recognizer must wait for this one to fail, unless this one is an edge pan.
    return !isEdgePan(recognizer);
}

objc::Slot<bool(objc::id, objc::id)> previousRequireFailureOf;
bool requireFailureOf(objc::Object* self, objc::SEL cmd, objc::Object* recognizer, objc::Object* other) {
    if (!backPanOf(self)) return previousRequireFailureOf(self, cmd, recognizer, other);
    // This recognizer waits for the other to fail only when the other is an edge pan.
    return isEdgePan(other);
}

}  // namespace

void installFullScreenBackGesture() {
    // Registers the blacklist class before any pan can ask for it by name.
    blacklistClass();
    constexpr const char* nav = "UINavigationController";
    objc::hookMessage(nav, "viewDidLoad", viewDidLoad, previousViewDidLoad);
    objc::hookMessage(nav, "gestureRecognizerShouldBegin:", shouldBegin, previousShouldBegin);
    objc::hookMessage(nav,
                      "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:", simultaneous,
                      previousSimultaneous);
    objc::hookMessage(nav, "gestureRecognizer:shouldBeRequiredToFailByGestureRecognizer:", requiredToFailBy,
                      previousRequiredToFailBy);
    objc::hookMessage(nav, "gestureRecognizer:shouldRequireFailureOfGestureRecognizer:", requireFailureOf,
                      previousRequireFailureOf);
}

}  // namespace zn
