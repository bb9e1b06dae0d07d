#pragma once
// The recognisers competing for the touches on screen. The arena settles who may begin: the delegate's
// veto, waiting for other recognisers to fail, and the rivals a winner shuts out.
#include <vector>

#include "platform/objc/runtime.h"
#include "platform/uikit/gesture_recognizer.h"

namespace uikit {

class GestureArena {
public:
    static GestureArena& shared();

    void join(UIGestureRecognizer* recognizer);
    bool contains(const UIGestureRecognizer* recognizer) const;
    std::vector<objc::Ref<UIGestureRecognizer>> participants() const { return participants_; }

    // A recogniser asks to enter `state`; the arena lets it, holds it back, or fails it.
    void requestState(UIGestureRecognizer* recognizer, UIGestureRecognizerState state);
    // Fingers on the screen; once none are left, finished recognisers are reset and leave.
    void setTouchesDown(long count);
    long touchesDown() const { return touchesDown_; }

private:
    void settleDependents(UIGestureRecognizer* decided);
    void shutOutRivals(UIGestureRecognizer* winner);
    void sweep();

    std::vector<objc::Ref<UIGestureRecognizer>> participants_;
    long touchesDown_ = 0;
};

}  // namespace uikit
