#pragma once
// Acting on the screen as a person would, for tests and the simulator: every touch enters through
// UIApplication sendEvent:, exactly as the device delivers it.
#include "platform/foundation/geometry.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/swipe_gesture_recognizer.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/window.h"

namespace uikit::testing {

// A key, visible window showing `root`, as an app's first screen.
objc::Ref<UIWindow> showInWindow(UIViewController* root);
// The centre of `view` in its window's coordinates.
CGPoint centerInWindow(const UIView* view);

// One finger on the screen. Its timestamps advance by the step given to each move, so velocities are
// exact without moving the platform clock.
class Finger {
public:
    static Finger down(UIWindow* window, CGPoint at, long tapCount = 1);

    void moveTo(CGPoint at, double seconds = 1.0 / 60);
    void lift();
    void cancel();
    UITouch* touch() const { return touch_.get(); }

private:
    explicit Finger(objc::Ref<UITouch> touch) : touch_(std::move(touch)) {}
    void send(CGPoint at, UITouchPhase phase, double seconds);
    objc::Ref<UITouch> touch_;
};

// `taps` quick taps in the middle of `view`, as one multi-tap.
void tap(const UIView* view, long taps = 1);
// The same at a point of the window.
void tapAt(UIWindow* window, CGPoint point, long taps = 1);
// A drag from the middle of `view` by `translation`, leaving the screen at `velocity` (points per second).
void drag(const UIView* view, CGPoint translation, CGPoint velocity = {});
// A press in the middle of `view`, held for `seconds` on the virtual clock.
void longPress(const UIView* view, double seconds = 0.6);
void swipe(const UIView* view, UISwipeGestureRecognizerDirection direction);
// A drag that starts on `edge` of the screen and travels `distance` inwards.
void edgePan(UIWindow* window, UIRectEdge edge, double distance);
// Scrolls the row into view and taps its cell.
void tapRow(UITableView* table, long row, long section = 0);
// Focuses a text field or text view and types `text` into it, as the keyboard does.
void type(UIResponder* input, std::string_view text);

// The controller on top of the key window's screen: the last one presented (by the root or a controller it
// holds), else the root.
objc::Ref<UIViewController> topController();
// The alert on top of the key window's screen, nil when none shows.
objc::Ref<UIAlertController> topAlert();
// Types into the top alert's text field number `field`, then taps its action titled `actionTitle`.
// Without an alert, such a field or an enabled action of that title, it throws and changes nothing.
void typeInAlert(long field, std::string_view text);
void answerAlert(std::string_view actionTitle);

}  // namespace uikit::testing
