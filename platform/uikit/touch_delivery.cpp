#include "platform/uikit/touch_delivery.h"

#include <algorithm>
#include <map>

#include "platform/foundation/nsset.h"
#include "platform/uikit/event.h"
#include "platform/uikit/gesture_arena.h"
#include "platform/uikit/window.h"

namespace uikit {
namespace {

std::string_view touchSelector(UITouchPhase phase) {
    switch (phase) {
        case UITouchPhase::began: return "touchesBegan:withEvent:";
        case UITouchPhase::moved:
        case UITouchPhase::stationary: return "touchesMoved:withEvent:";
        case UITouchPhase::ended: return "touchesEnded:withEvent:";
        case UITouchPhase::cancelled: return "touchesCancelled:withEvent:";
    }
    return {};
}

bool isDown(const UITouch* t) { return t->phase() != UITouchPhase::ended && t->phase() != UITouchPhase::cancelled; }

void collectRecognizers(UIWindow* window, UITouch* touch, UIEvent* event) {
    auto hit = window->hitTest(touch->locationInView(nullptr), event);
    touch->setView(hit);
    std::vector<objc::Ref<UIGestureRecognizer>> found;
    for (auto view = hit; view; view = view->superview())
        for (const auto& recognizer : view->gestureRecognizers())
            if (recognizer->shouldReceive(touch)) found.push_back(recognizer);
    for (const auto& recognizer : found) {
        recognizer->track(touch);
        GestureArena::shared().join(recognizer);
    }
    touch->setGestureRecognizers(std::move(found));
}

// Sends each recipient the touches of the event that concern it, grouped by phase.
template <class Recipient, class Concerns>
void sendGrouped(const std::vector<objc::Ref<Recipient>>& recipients, UIEvent* event, Concerns concerns) {
    for (const auto& recipient : recipients) {
        std::map<std::string_view, std::vector<objc::Ref<>>> byPhase;
        for (const auto& touch : event->touches())
            if (concerns(recipient.get(), touch.get())) byPhase[touchSelector(touch->phase())].emplace_back(touch);
        for (const auto& [selector, touches] : byPhase)
            objc::send<void(objc::id, objc::id)>(recipient.get(), selector, NSSet::make(touches).get(), event);
    }
}

bool tookGesture(const UITouch* touch) {
    const auto& recognizers = touch->gestureRecognizers();
    return std::any_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
        auto s = r->state();
        return r->cancelsTouchesInView() && (s == UIGestureRecognizerState::began ||
                                             s == UIGestureRecognizerState::changed ||
                                             s == UIGestureRecognizerState::ended);
    });
}

}  // namespace

void deliverTouches(UIWindow* window, UIEvent* event) {
    if (!event) return;
    auto& arena = GestureArena::shared();
    long down = arena.touchesDown();
    for (const auto& touch : event->touches())
        if (touch->phase() == UITouchPhase::began && touch->window().get() == window) {
            collectRecognizers(window, touch, event);
            ++down;
        }

    sendGrouped(arena.participants(), event, [&](UIGestureRecognizer* r, UITouch* t) {
        const auto& tracked = r->trackedTouches();
        return std::find(tracked.begin(), tracked.end(), objc::Ref<UITouch>(t)) != tracked.end();
    });

    std::vector<objc::Ref<UIView>> views;
    for (const auto& touch : event->touches()) {
        auto view = touch->view();
        if (!view || touch->isWithheldFromView()) continue;
        if (tookGesture(touch)) {
            touch->withholdFromView();
            view->touchesCancelled(NSSet::make({objc::Ref<>(touch)}).get(), event);
            continue;
        }
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    }
    sendGrouped(views, event, [](UIView* v, UITouch* t) { return !t->isWithheldFromView() && t->view().get() == v; });

    for (const auto& touch : event->touches())
        if (!isDown(touch)) --down;
    arena.setTouchesDown(down);
}

}  // namespace uikit
