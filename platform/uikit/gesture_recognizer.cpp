#include "platform/uikit/gesture_recognizer.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/control.h"
#include "platform/uikit/event.h"
#include "platform/uikit/gesture_arena.h"
#include "platform/uikit/gesture_target.h"
#include "platform/uikit/view.h"

namespace {

// Asks `delegate` a yes-or-no question when it answers it; `fallback` otherwise.
bool ask(objc::Object* delegate, std::string_view selector, bool fallback, objc::Object* a) {
    objc::SEL sel = objc::sel(selector);
    return objc::respondsToSelector(delegate, sel) ? objc::send<bool(objc::id)>(delegate, sel, a) : fallback;
}
bool ask(objc::Object* delegate, std::string_view selector, bool fallback, objc::Object* a, objc::Object* b) {
    objc::SEL sel = objc::sel(selector);
    return objc::respondsToSelector(delegate, sel) ? objc::send<bool(objc::id, objc::id)>(delegate, sel, a, b)
                                                   : fallback;
}

bool isLive(const UITouch* touch) {
    auto phase = touch->phase();
    return phase != UITouchPhase::ended && phase != UITouchPhase::cancelled;
}

}  // namespace

struct UIGestureRecognizerMethods {
    static UIGestureRecognizer* g(objc::Object* self) { return static_cast<UIGestureRecognizer*>(self); }

    static objc::Ref<> initWithTarget(objc::Object* self, objc::SEL, objc::Object* target, objc::SEL action) {
        if (target && action) g(self)->addTarget(target, action);
        return objc::Ref<>(self);
    }
    static long state(objc::Object* self, objc::SEL) { return static_cast<long>(g(self)->state_); }
    static void setState(objc::Object* self, objc::SEL, long state) {
        uikit::GestureArena::shared().requestState(g(self), static_cast<UIGestureRecognizerState>(state));
    }
    static objc::Ref<UIView> view(objc::Object* self, objc::SEL) { return g(self)->view_.lock(); }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return g(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) { g(self)->delegate_ = delegate; }
    static void setEnabled(objc::Object* self, objc::SEL, bool enabled) {
        UIGestureRecognizer* r = g(self);
        r->enabled_ = enabled;
        // Turning a recogniser off mid-gesture cancels it, as on the platform.
        if (!enabled && r->state_ != UIGestureRecognizerState::possible) r->enter(UIGestureRecognizerState::cancelled);
    }
    static void addTarget(objc::Object* self, objc::SEL, objc::Object* target, objc::SEL action) {
        g(self)->targets_.emplace_back(target, action);
    }
    static objc::Ref<NSArray> targets(objc::Object* self, objc::SEL) {
        std::vector<objc::Ref<>> entries;
        for (const auto& [target, action] : g(self)->targets_)
            entries.emplace_back(UIGestureRecognizerTarget::make(target, action));
        return NSArray::make(std::move(entries));
    }
    static void removeTarget(objc::Object* self, objc::SEL, objc::Object* target, objc::SEL action) {
        auto& targets = g(self)->targets_;
        targets.erase(std::remove_if(targets.begin(), targets.end(),
                                     [&](const auto& t) {
                                         auto alive = t.first.lock();
                                         return (!target || alive.get() == target) && (!action || t.second == action);
                                     }),
                      targets.end());
    }
    static void requireToFail(objc::Object* self, objc::SEL, UIGestureRecognizer* other) {
        if (other) g(self)->failureRequirements_.emplace_back(other);
    }
    // The centroid of the fingers down; once all are up, of where they lifted.
    static CGPoint locationInView(objc::Object* self, objc::SEL, UIView* view) {
        const auto& tracked = g(self)->touches_;
        std::vector<objc::Ref<UITouch>> down;
        std::copy_if(tracked.begin(), tracked.end(), std::back_inserter(down), [](const auto& t) { return isLive(t); });
        const auto& touches = down.empty() ? tracked : down;
        if (touches.empty()) return {};
        CGPoint sum;
        for (const auto& t : touches) {
            CGPoint p = t->locationInView(view);
            sum = {sum.x + p.x, sum.y + p.y};
        }
        auto n = static_cast<double>(touches.size());
        return {sum.x / n, sum.y / n};
    }
    static unsigned long numberOfTouches(objc::Object* self, objc::SEL) {
        const auto& touches = g(self)->touches_;
        return static_cast<unsigned long>(std::count_if(touches.begin(), touches.end(),
                                                        [](const auto& t) { return isLive(t); }));
    }
    static void nothing(objc::Object*, objc::SEL) {}
    static void ignoreTouches(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {}

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UIGestureRecognizer> b("UIGestureRecognizer", objc::rootClass());
        addAccessors<&UIGestureRecognizer::cancelsTouchesInView_>(b, "cancelsTouchesInView", "setCancelsTouchesInView:");
        addAccessors<&UIGestureRecognizer::delaysTouchesBegan_>(b, "delaysTouchesBegan", "setDelaysTouchesBegan:");
        addAccessors<&UIGestureRecognizer::delaysTouchesEnded_>(b, "delaysTouchesEnded", "setDelaysTouchesEnded:");
        return b.method("initWithTarget:action:", initWithTarget)
            .method("state", state)
            .method("setState:", setState)
            .method("view", view)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("isEnabled", uikit::Accessor<&UIGestureRecognizer::enabled_>::get)
            .method("setEnabled:", setEnabled)
            .method("addTarget:action:", addTarget)
            .method("removeTarget:action:", removeTarget)
            .method("_targets", targets)
            .method("requireGestureRecognizerToFail:", requireToFail)
            .method("locationInView:", locationInView)
            .method("numberOfTouches", numberOfTouches)
            .method("reset", nothing)
            .method("touchesBegan:withEvent:", ignoreTouches)
            .method("touchesMoved:withEvent:", ignoreTouches)
            .method("touchesEnded:withEvent:", ignoreTouches)
            .method("touchesCancelled:withEvent:", ignoreTouches)
            .get();
    }
};

objc::Class UIGestureRecognizer::staticClass() {
    static const objc::Class cls = UIGestureRecognizerMethods::define();
    return cls;
}

objc::Ref<UIGestureRecognizer> UIGestureRecognizer::make(objc::Class cls, objc::Object* target, objc::SEL action) {
    auto recognizer = objc::cast<UIGestureRecognizer>(cls->createInstance());
    if (!recognizer) throw std::logic_error(cls->name() + " is not a gesture recogniser class");
    objc::send<objc::Ref<>(objc::id, objc::SEL)>(recognizer.get(), "initWithTarget:action:", target, action);
    return recognizer;
}

UIGestureRecognizer::~UIGestureRecognizer() = default;

objc::Ref<UIView> UIGestureRecognizer::view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }

CGPoint UIGestureRecognizer::locationInView(UIView* view) const {
    return objc::send<CGPoint(objc::id)>(this, "locationInView:", view);
}

void UIGestureRecognizer::attachTo(UIView* view) { view_ = view; }

void UIGestureRecognizer::track(UITouch* touch) {
    if (std::find(touches_.begin(), touches_.end(), objc::Ref<UITouch>(touch)) == touches_.end())
        touches_.emplace_back(touch);
}

bool UIGestureRecognizer::isActive() const {
    return pending_ || state_ == UIGestureRecognizerState::began || state_ == UIGestureRecognizerState::changed ||
           std::any_of(touches_.begin(), touches_.end(), [](const auto& t) { return isLive(t); });
}

void UIGestureRecognizer::resetAfterGesture() {
    state_ = UIGestureRecognizerState::possible;
    pending_.reset();
    touches_.clear();
    objc::send<void>(this, "reset");
}

namespace {
// A control's own single tap wins over a single-tap recogniser on one of its ancestors, so tapping a button
// or a switch inside a tappable row works the control, not the row.
bool aControlOwnsTheTap(const UIGestureRecognizer* recognizer, const UIView* attachedTo,
                        const std::vector<objc::Ref<UITouch>>& touches) {
    objc::Class tap = objc::getClass("UITapGestureRecognizer");
    if (!objc::isKindOfClass(recognizer, tap) || objc::send<unsigned long>(recognizer, "numberOfTapsRequired") != 1 ||
        objc::send<unsigned long>(recognizer, "numberOfTouchesRequired") != 1)
        return false;
    return std::any_of(touches.begin(), touches.end(), [attachedTo](const objc::Ref<UITouch>& touch) {
        auto control = objc::cast<UIControl>(touch->view());
        return control && control.get() != attachedTo && control->ownsSingleTap();
    });
}
}  // namespace

bool UIGestureRecognizer::shouldBegin() {
    auto v = view_.lock();
    if (aControlOwnsTheTap(this, v.get(), touches_)) return false;
    if (v && !ask(v.get(), "gestureRecognizerShouldBegin:", true, this)) return false;
    return ask(delegate_.lock().get(), "gestureRecognizerShouldBegin:", true, this);
}

bool UIGestureRecognizer::shouldReceive(UITouch* touch) {
    return enabled_ && ask(delegate_.lock().get(), "gestureRecognizer:shouldReceiveTouch:", true,
                           this, touch);
}

bool UIGestureRecognizer::canRecognizeAlongside(UIGestureRecognizer* other) {
    constexpr std::string_view question = "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:";
    return ask(delegate_.lock().get(), question, false, this,
               other) ||
           ask(other->delegate_.lock().get(), question, false, other,
               this);
}

bool UIGestureRecognizer::requiresFailureOf(UIGestureRecognizer* other) {
    for (const auto& required : failureRequirements_)
        if (required.lock().get() == other) return true;
    return ask(delegate_.lock().get(), "gestureRecognizer:shouldRequireFailureOfGestureRecognizer:", false,
               this, other) ||
           ask(other->delegate_.lock().get(), "gestureRecognizer:shouldBeRequiredToFailByGestureRecognizer:", false,
               other, this);
}

void UIGestureRecognizer::enter(UIGestureRecognizerState state) {
    auto previous = state_;
    state_ = state;
    bool reportsAction = state == UIGestureRecognizerState::began || state == UIGestureRecognizerState::changed ||
                         state == UIGestureRecognizerState::ended ||
                         (state == UIGestureRecognizerState::cancelled && previous != UIGestureRecognizerState::possible);
    if (!reportsAction) return;
    for (auto targets = targets_; const auto& [weakTarget, action] : targets) {
        auto target = weakTarget.lock();
        if (!target) continue;
        if (objc::selName(action).ends_with(':'))
            objc::send<void(objc::id)>(target.get(), action, this);
        else
            objc::send<void>(target.get(), action);
    }
}
