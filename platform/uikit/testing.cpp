#include "platform/uikit/testing.h"

#include <stdexcept>

#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/application.h"
#include "platform/uikit/screen.h"

namespace uikit::testing {
namespace {

objc::Ref<UIWindow> windowOf(const UIView* view) {
    auto window = view->window();
    if (!window) throw std::logic_error("the view is not in a window, so no finger can reach it");
    return window;
}

CGPoint offset(CGPoint p, double dx, double dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

objc::Ref<UIWindow> showInWindow(UIViewController* root) {
    auto window = UIWindow::make();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

CGPoint centerInWindow(const UIView* view) {
    CGRect b = view->bounds();
    return view->convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)}, nullptr);
}

Finger Finger::down(UIWindow* window, CGPoint at, long tapCount) {
    Finger finger(UITouch::make(window, at, tapCount));
    UIApplication::sharedApplication()->sendEvent(UIEvent::make({finger.touch_}).get());
    return finger;
}

void Finger::send(CGPoint at, UITouchPhase phase, double seconds) {
    touch_->moveTo(at, phase, touch_->timestamp() + seconds);
    UIApplication::sharedApplication()->sendEvent(UIEvent::make({touch_}).get());
}
void Finger::moveTo(CGPoint at, double seconds) {
    send(at, UITouchPhase::moved, seconds);
}
void Finger::lift() {
    send(touch_->locationInView(nullptr), UITouchPhase::ended, 0);
}
void Finger::cancel() {
    send(touch_->locationInView(nullptr), UITouchPhase::cancelled, 0);
}

void tap(const UIView* view, long taps) {
    tapAt(windowOf(view).get(), centerInWindow(view), taps);
}

void tapAt(UIWindow* window, CGPoint point, long taps) {
    for (long count = 1; count <= taps; ++count) Finger::down(window, point, count).lift();
}

void drag(const UIView* view, CGPoint translation, CGPoint velocity) {
    constexpr double step = 1.0 / 60;
    CGPoint start = centerInWindow(view);
    CGPoint end = offset(start, translation.x, translation.y);
    auto finger = Finger::down(windowOf(view), start);
    // Halfway first, then to where the last step leaves at the wanted velocity, then the last step.
    finger.moveTo(offset(start, translation.x / 2, translation.y / 2), step);
    finger.moveTo(offset(end, -velocity.x * step, -velocity.y * step), step);
    finger.moveTo(end, step);
    finger.lift();
}

void longPress(const UIView* view, double seconds) {
    auto finger = Finger::down(windowOf(view), centerInWindow(view));
    dispatch::advance(seconds);
    finger.lift();
}

void swipe(const UIView* view, UISwipeGestureRecognizerDirection direction) {
    constexpr double distance = 120;
    CGPoint start = centerInWindow(view), way;
    switch (direction) {
        case UISwipeGestureRecognizerDirectionRight:
            way = {distance, 0};
            break;
        case UISwipeGestureRecognizerDirectionLeft:
            way = {-distance, 0};
            break;
        case UISwipeGestureRecognizerDirectionUp:
            way = {0, -distance};
            break;
        case UISwipeGestureRecognizerDirectionDown:
            way = {0, distance};
            break;
    }
    auto finger = Finger::down(windowOf(view), start);
    finger.moveTo(offset(start, way.x / 2, way.y / 2));
    finger.moveTo(offset(start, way.x, way.y));
    finger.lift();
}

void edgePan(UIWindow* window, UIRectEdge edge, double distance) {
    CGRect screen = UIScreen::mainScreen()->bounds();
    CGPoint start{CGRectGetMidX(screen), CGRectGetMidY(screen)}, inwards;
    switch (edge) {
        case UIRectEdgeLeft:
            start.x = CGRectGetMinX(screen) + 1, inwards = {1, 0};
            break;
        case UIRectEdgeRight:
            start.x = CGRectGetMaxX(screen) - 1, inwards = {-1, 0};
            break;
        case UIRectEdgeTop:
            start.y = CGRectGetMinY(screen) + 1, inwards = {0, 1};
            break;
        default:
            start.y = CGRectGetMaxY(screen) - 1, inwards = {0, -1};
            break;
    }
    auto finger = Finger::down(window, start);
    finger.moveTo(offset(start, inwards.x * distance / 2, inwards.y * distance / 2));
    finger.moveTo(offset(start, inwards.x * distance, inwards.y * distance));
    finger.lift();
}

void tapRow(UITableView* table, long row, long section) {
    auto path = NSIndexPath::make(row, section);
    table->layoutIfNeeded();
    table->scrollToRow(path);
    auto cell = table->cellForRow(path);
    if (!cell)
        throw std::logic_error("the table has no row " + std::to_string(row) + " in section " +
                               std::to_string(section));
    tap(cell);
}

void type(UIResponder* input, std::string_view text) {
    if (!input->becomeFirstResponder())
        throw std::logic_error("the input refused the focus, so nothing can be typed");
    objc::send<void(objc::id)>(input, "insertText:", NSString::make(text).get());
}

namespace {
// What `controller` or a controller it holds (the screen a navigation controller shows, say) presented.
objc::Ref<UIViewController> presentedWithin(const UIViewController* controller) {
    if (auto presented = controller->presentedViewController()) return presented;
    const auto& children = controller->childViewControllers();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto presented = presentedWithin(child->get())) return presented;
    return nullptr;
}
}  // namespace

objc::Ref<UIViewController> topController() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top) {
        auto presented = presentedWithin(top.get());
        if (!presented) break;
        top = presented;
    }
    return top;
}

objc::Ref<UIAlertController> topAlert() {
    return objc::cast<UIAlertController>(topController());
}

namespace {
objc::Ref<UIAlertController> requireAlert() {
    auto alert = topAlert();
    if (!alert) throw std::logic_error("no alert is showing");
    return alert;
}
}  // namespace

void typeInAlert(long field, std::string_view text) {
    auto alert = requireAlert();
    const auto& fields = alert->textFields();
    if (field < 0 || field >= static_cast<long>(fields.size()))
        throw std::logic_error("the alert \"" + alert->title() + "\" has no text field " +
                               std::to_string(field));
    type(fields[static_cast<std::size_t>(field)], text);
}

void answerAlert(std::string_view actionTitle) {
    auto alert = requireAlert();
    std::string offered;
    for (const auto& action : alert->actions()) {
        if (action->title() == actionTitle && action->isEnabled()) return alert->choose(action);
        offered += (offered.empty() ? "" : ", ") + action->title();
    }
    throw std::logic_error("the alert \"" + alert->title() + "\" has no enabled action \"" +
                           std::string(actionTitle) + "\" (it offers: " + offered + ")");
}

}  // namespace uikit::testing
