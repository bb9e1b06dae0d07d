#pragma once
// Touches and the events that carry them from the application to windows, views and recognisers.
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"

class UIView;
class UIWindow;
class UIGestureRecognizer;

enum class UITouchPhase : long { began = 0, moved = 1, stationary = 2, ended = 3, cancelled = 4 };

class UITouch : public objc::Object {
public:
    static objc::Class staticClass();
    // A finger put down at `location` (window coordinates).
    static objc::Ref<UITouch> make(UIWindow* window, CGPoint location, long tapCount = 1);
    ~UITouch() override;

    UITouchPhase phase() const { return static_cast<UITouchPhase>(objc::send<long>(this, "phase")); }
    long tapCount() const { return objc::send<long>(this, "tapCount"); }
    double timestamp() const { return objc::send<double>(this, "timestamp"); }
    objc::Ref<UIView> view() const;
    objc::Ref<UIWindow> window() const;
    // In `view`'s coordinates; nil: the window's.
    CGPoint locationInView(UIView* view) const;
    CGPoint previousLocationInView(UIView* view) const;

    // Moving the finger: the delivering side updates the touch as the platform does.
    void moveTo(CGPoint location, UITouchPhase phase, double timestamp);
    void setView(UIView* view);
    const std::vector<objc::Ref<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    void setGestureRecognizers(std::vector<objc::Ref<UIGestureRecognizer>> recognizers);
    // Once a recogniser took the gesture, the view hears touchesCancelled once and nothing after.
    bool isWithheldFromView() const { return withheld_; }
    void withholdFromView() { withheld_ = true; }

private:
    friend struct UITouchMethods;
    UITouch() = default;
    objc::Ref<UIWindow> window_;
    objc::Ref<UIView> view_;
    CGPoint location_, previous_;
    UITouchPhase phase_ = UITouchPhase::began;
    long tapCount_ = 1;
    bool withheld_ = false;
    double timestamp_ = 0;
    std::vector<objc::Ref<UIGestureRecognizer>> recognizers_;
};

enum class UIEventType : long { touches = 0, motion = 1, presses = 3 };

class UIEvent : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIEvent> make(std::vector<objc::Ref<UITouch>> touches);

    const std::vector<objc::Ref<UITouch>>& touches() const { return touches_; }
    double timestamp() const { return timestamp_; }

private:
    friend struct UIEventMethods;
    UIEvent() = default;
    std::vector<objc::Ref<UITouch>> touches_;
    double timestamp_ = 0;
};
