#pragma once
// Several fingers on the screen at once, for tests and the simulator: every event carries all the fingers
// still down, those that did not move as stationary, as the device reports them.
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/uikit/event.h"
#include "platform/uikit/window.h"

namespace uikit::testing {

// One finger from `from` moving steadily at `velocity` (points per second) for `seconds`, in steps of a
// sixtieth of a second, then lifting: a pan that begins and ends at that velocity.
void steadyPan(UIWindow* window, CGPoint from, CGPoint velocity, double seconds);

class Hand {
public:
    explicit Hand(UIWindow* window) : window_(window) {}

    // A finger goes down at `at` (window coordinates); its number, counted from 0.
    std::size_t down(CGPoint at);
    // Fingers moved together, in one event, `seconds` after the last.
    void move(const std::vector<std::pair<std::size_t, CGPoint>>& moves, double seconds = 1.0 / 60);
    // One finger lifts, or the system cancels it; the others stay down.
    void lift(std::size_t finger);
    void cancel(std::size_t finger);

    UITouch* touch(std::size_t finger) const { return touches_.at(finger).get(); }

private:
    void end(std::size_t finger, UITouchPhase phase);
    // Sends an event of every finger still down (and those just lifted); the rest stationary.
    void send(const std::vector<std::size_t>& changed);

    UIWindow* window_;
    std::vector<objc::Ref<UITouch>> touches_;
    std::vector<bool> down_;
    double time_ = 0;
};

}  // namespace uikit::testing
