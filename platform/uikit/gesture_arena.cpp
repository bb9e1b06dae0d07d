#include "platform/uikit/gesture_arena.h"

#include <algorithm>

namespace uikit {
namespace {

using State = UIGestureRecognizerState;

bool hasRecognized(State s) { return s == State::began || s == State::changed || s == State::ended; }
bool isFinished(State s) { return s == State::ended || s == State::cancelled || s == State::failed; }
bool isStart(State from, State to) { return from == State::possible && (to == State::began || to == State::ended); }

}  // namespace

GestureArena& GestureArena::shared() {
    static GestureArena arena;
    return arena;
}

void GestureArena::join(UIGestureRecognizer* recognizer) {
    if (!contains(recognizer)) participants_.emplace_back(recognizer);
}

bool GestureArena::contains(const UIGestureRecognizer* recognizer) const {
    return std::any_of(participants_.begin(), participants_.end(),
                       [&](const auto& p) { return p.get() == recognizer; });
}

void GestureArena::requestState(UIGestureRecognizer* recognizer, State state) {
    objc::Ref<UIGestureRecognizer> keep(recognizer);
    join(recognizer);
    State current = recognizer->state_;
    if (state == current && state != State::changed) return;
    if (isStart(current, state)) {
        if (!recognizer->shouldBegin()) {
            recognizer->enter(State::failed);
        } else {
            for (const auto& other : participants()) {
                if (other.get() == recognizer || !recognizer->requiresFailureOf(other)) continue;
                if (hasRecognized(other->state_)) {
                    recognizer->enter(State::failed);
                    break;
                }
                if (other->state_ == State::possible) {
                    recognizer->pending_ = state;
                    return;
                }
            }
            if (recognizer->state_ == State::possible) {
                recognizer->enter(state);
                shutOutRivals(recognizer);
            }
        }
    } else {
        recognizer->enter(state);
    }
    settleDependents(recognizer);
    if (touchesDown_ == 0) sweep();
}

// Those waiting on `decided` go ahead when it failed and fail when it recognised.
void GestureArena::settleDependents(UIGestureRecognizer* decided) {
    State outcome = decided->state_;
    if (outcome == State::possible) return;
    for (const auto& waiting : participants()) {
        if (!waiting->pending_ || !waiting->requiresFailureOf(decided)) continue;
        State wanted = *waiting->pending_;
        waiting->pending_.reset();
        if (hasRecognized(outcome))
            requestState(waiting, State::failed);
        else
            requestState(waiting, wanted);
    }
}

void GestureArena::shutOutRivals(UIGestureRecognizer* winner) {
    for (const auto& rival : participants()) {
        if (rival.get() == winner || isFinished(rival->state_) || rival->requiresFailureOf(winner) ||
            winner->canRecognizeAlongside(rival))
            continue;
        rival->pending_.reset();
        rival->enter(rival->state_ == State::possible ? State::failed : State::cancelled);
    }
}

void GestureArena::setTouchesDown(long count) {
    touchesDown_ = std::max(0L, count);
    if (touchesDown_ == 0) sweep();
}

void GestureArena::sweep() {
    std::vector<objc::Ref<UIGestureRecognizer>> finished;
    for (const auto& p : participants_)
        if (isFinished(p->state_)) finished.push_back(p);
    participants_.erase(std::remove_if(participants_.begin(), participants_.end(),
                                       [](const auto& p) { return isFinished(p->state_) || !p->isActive(); }),
                        participants_.end());
    for (const auto& p : finished) p->resetAfterGesture();
}

}  // namespace uikit
