#include "platform/uikit/testing_fingers.h"

#include <algorithm>
#include <stdexcept>

#include "platform/uikit/application.h"

namespace uikit::testing {

void steadyPan(UIWindow* window, CGPoint from, CGPoint velocity, double seconds) {
    constexpr double step = 1.0 / 60;
    Hand hand(window);
    std::size_t finger = hand.down(from);
    auto steps = static_cast<long>(seconds / step + 0.5);
    for (long i = 1; i <= steps; ++i)
        hand.move({{finger, {from.x + velocity.x * step * i, from.y + velocity.y * step * i}}}, step);
    hand.lift(finger);
}

std::size_t Hand::down(CGPoint at) {
    auto touch = UITouch::make(window_, at);
    time_ = std::max(time_, touch->timestamp());
    touches_.push_back(touch);
    down_.push_back(true);
    send({touches_.size() - 1});
    return touches_.size() - 1;
}

void Hand::move(const std::vector<std::pair<std::size_t, CGPoint>>& moves, double seconds) {
    time_ += seconds;
    std::vector<std::size_t> changed;
    for (const auto& [finger, at] : moves) {
        if (!down_.at(finger)) throw std::logic_error("that finger is no longer on the screen");
        touches_[finger]->moveTo(at, UITouchPhase::moved, time_);
        changed.push_back(finger);
    }
    send(changed);
}

void Hand::end(std::size_t finger, UITouchPhase phase) {
    if (!down_.at(finger)) throw std::logic_error("that finger is no longer on the screen");
    touches_[finger]->moveTo(touches_[finger]->locationInView(nullptr), phase, time_);
    send({finger});
    down_[finger] = false;
}
void Hand::lift(std::size_t finger) {
    end(finger, UITouchPhase::ended);
}
void Hand::cancel(std::size_t finger) {
    end(finger, UITouchPhase::cancelled);
}

void Hand::send(const std::vector<std::size_t>& changed) {
    std::vector<objc::Ref<UITouch>> touches;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (!down_[i]) continue;
        bool moved = std::find(changed.begin(), changed.end(), i) != changed.end();
        if (!moved && touches_[i]->phase() != UITouchPhase::stationary)
            touches_[i]->moveTo(touches_[i]->locationInView(nullptr), UITouchPhase::stationary, time_);
        touches.push_back(touches_[i]);
    }
    UIApplication::sharedApplication()->sendEvent(UIEvent::make(std::move(touches)).get());
}

}  // namespace uikit::testing
