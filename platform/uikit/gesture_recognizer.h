#pragma once
// Gesture recognisers: a state machine fed with touches, target-action on its changes, and a delegate
// that can stop it beginning, let it recognise alongside others, or make it wait for another to fail.
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/event.h"

namespace uikit {
class GestureArena;
}
class UIView;

enum class UIGestureRecognizerState : long {
    possible = 0,
    began = 1,
    changed = 2,
    ended = 3,
    cancelled = 4,
    failed = 5
};
inline constexpr UIGestureRecognizerState UIGestureRecognizerStateRecognized =
    UIGestureRecognizerState::ended;

class UIGestureRecognizer : public objc::Object {
public:
    static objc::Class staticClass();
    // An instance of `cls` sent initWithTarget:action:; the action takes the recogniser or nothing.
    static objc::Ref<UIGestureRecognizer> make(objc::Class cls, objc::Object* target, objc::SEL action);
    ~UIGestureRecognizer() override;

    UIGestureRecognizerState state() const {
        return static_cast<UIGestureRecognizerState>(objc::send<long>(this, "state"));
    }
    // What subclasses call as touches arrive; the delegate and the other recognisers have their say.
    void setState(UIGestureRecognizerState state) {
        objc::send<void>(this, "setState:", static_cast<long>(state));
    }
    objc::Ref<UIView> view() const;
    bool isEnabled() const { return objc::send<bool>(this, "isEnabled"); }
    void setEnabled(bool enabled) { objc::send<void>(this, "setEnabled:", enabled); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }
    bool cancelsTouchesInView() const { return objc::send<bool>(this, "cancelsTouchesInView"); }
    void setCancelsTouchesInView(bool c) { objc::send<void>(this, "setCancelsTouchesInView:", c); }
    void addTarget(objc::Object* target, objc::SEL action) {
        objc::send<void(objc::id, objc::SEL)>(this, "addTarget:action:", target, action);
    }
    void requireGestureRecognizerToFail(UIGestureRecognizer* other) {
        objc::send<void(objc::id)>(this, "requireGestureRecognizerToFail:", other);
    }
    // The centroid of the touches it follows, in `view`'s coordinates (nil: the window's).
    CGPoint locationInView(UIView* view) const;
    unsigned long numberOfTouches() const { return objc::send<unsigned long>(this, "numberOfTouches"); }

    // For the view that takes the recogniser in and the event machinery that feeds it.
    void attachTo(UIView* view);
    const std::vector<objc::Ref<UITouch>>& trackedTouches() const { return touches_; }
    void track(UITouch* touch);
    bool isActive() const;  // following touches or holding a state back
    // Back to possible once a gesture is over (sends reset).
    void resetAfterGesture();

    // Questions to the delegate (and the view, for beginning), answered as the platform does by default.
    bool shouldBegin();
    bool shouldReceive(UITouch* touch);
    bool canRecognizeAlongside(UIGestureRecognizer* other);
    bool requiresFailureOf(UIGestureRecognizer* other);

protected:
    friend struct UIGestureRecognizerMethods;
    friend class uikit::GestureArena;
    // The runtime's setState: lands here after the delegate and the arena agreed.
    void enter(UIGestureRecognizerState state);

    UIGestureRecognizerState state_ = UIGestureRecognizerState::possible;
    // A state it asked for but is held back from until the recognisers it waits for have failed.
    std::optional<UIGestureRecognizerState> pending_;
    bool enabled_ = true, cancelsTouchesInView_ = true, delaysTouchesBegan_ = false,
         delaysTouchesEnded_ = true;
    objc::WeakRef<objc::Object> delegate_;
    objc::WeakRef<UIView> view_;
    std::vector<std::pair<objc::WeakRef<objc::Object>, objc::SEL>> targets_;
    std::vector<objc::WeakRef<UIGestureRecognizer>> failureRequirements_;
    std::vector<objc::Ref<UITouch>> touches_;
};
