// A pan on each message cell: gated at its start so vertical scrolling and the back gesture keep their
// drags, decided on release, then the host's own reply or revoke handler runs on the cell with a haptic tap.
#include "module/chat/swipe_actions.h"

#include <deque>

#include "module/chat/swipe_rules.h"
#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsnumber.h"
#include "platform/objc/associated.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/window.h"

namespace zn {
namespace {

// Only the addresses serve, as association keys on the cell; the two objects are distinct.
constexpr char kSwipeGestureKey = 0;
constexpr char kTriggeringKey = 0;
// An action runs 0.1 s after release, and the next one may start 0.2 s after it ran. When no
// bubble is found, its width is taken as 70% of the cell's.
constexpr double kDecisionDelay = 0.1, kRepeatGuard = 0.2, kFallbackBubbleShare = 0.7;
// Caps how many views the reply-preview search dequeues.
constexpr std::size_t kMostViewsSearched = 400;
// An accessibility label with this prefix marks the user's own message.
constexpr std::string_view kMyMessageLabelPrefix = "我,";

// Tried in order; the first selector the cell answers is the one sent.
constexpr std::initializer_list<const char*> kReplySelectors = {
    "onShowMsgReplyMenuItem:", "onReplyMenu:", "onReply:", "replyMessage:"};
constexpr std::initializer_list<const char*> kRevokeSelectors = {
    "onRevokeMsg:", "revokeMessage:", "onRevoke:"};

NSUserDefaults* defaults() {
    return NSUserDefaults::standardUserDefaults();
}
// Read fresh on every call, so a settings change applies to the next pan.
swipe::Switches switches() {
    return {defaults()->boolForKey(kZNConfigLeftSwipeEnabled->utf8()),
            defaults()->boolForKey(kZNConfigRightSwipeEnabled->utf8())};
}
UIView* asView(objc::Object* cell) {
    return objc::cast<UIView>(cell);
}
// Zero for null or a non-view, which the swipe rules treat as an unknown width.
double widthOf(const objc::Object* view) {
    auto* v = objc::cast<UIView>(const_cast<objc::Object*>(view));
    return v ? v->frame().size.width : 0;
}
// A substring match anywhere in the runtime class name.
bool classNameHas(const objc::Object* obj, std::initializer_list<std::string_view> parts) {
    std::string_view name = objc::className(obj);
    for (auto part : parts)
        if (name.find(part) != std::string_view::npos) return true;
    return false;
}

// ---- the properties

objc::Ref<> swipeGesture(objc::Object* self, objc::SEL) {
    return objc::getAssociatedObject(self, &kSwipeGestureKey);
}
void setSwipeGesture(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    objc::setAssociatedObject(self, &kSwipeGestureKey, recognizer);
}
bool isTriggering(objc::Object* self, objc::SEL) {
    return boolValueOf(objc::getAssociatedObject(self, &kTriggeringKey).get());
}
void setIsTriggering(objc::Object* self, objc::SEL, bool triggering) {
    objc::setAssociatedObject(self, &kTriggeringKey, NSNumber::boolean(triggering).get());
}
// Goes through the added accessor, so the flag stays on the cell itself and is shared by every
// caller.
bool triggering(objc::Object* cell) {
    return objc::send<bool>(cell, "zn_isTriggering");
}
void setTriggering(objc::Object* cell, bool on) {
    objc::send<void(bool)>(cell, "setZn_isTriggering:", on);
}

// ---- the recogniser and its gates

void setupSwipeGesture(objc::Object* self, objc::SEL) {
    if (objc::send<objc::Ref<>>(self, "zn_swipeGesture")) return;
    auto on = switches();
    if (!on.left && !on.right) return;
    auto pan = UIPanGestureRecognizer::make(self, objc::sel("zn_handleSwipe:"));
    pan->setDelegate(self);
    objc::send<void>(pan.get(), "setMaximumNumberOfTouches:", 1UL);
    pan->setCancelsTouchesInView(true);
    objc::send<void(objc::id)>(self, "addGestureRecognizer:", pan.get());
    objc::send<void(objc::id)>(self, "setZn_swipeGesture:", pan.get());
}

bool passDirectionGate(objc::Object*, objc::SEL, CGPoint velocity, bool left, bool right) {
    return swipe::passesDirectionGate(velocity, {left, right});
}

bool shouldReservePop(objc::Object* self, objc::SEL, CGPoint velocity, CGPoint point, bool rightEnabled) {
    return swipe::reservedForBackGesture(
        velocity, point, widthOf(self), rightEnabled,
        defaults()->boolForKey(kZNConfigFullScreenBackGestureEnabled->utf8()));
}

// Tries the two named subviews, then direct subviews whose class name mentions Bubble or
// Background, then 70% of the cell. For a 375-wide cell with nothing found, that is 262.5.
double bubbleWidth(objc::Object* self, objc::SEL) {
    for (const char* key : {"contentBubbleView", "m_backgroundView"})
        if (double width = widthOf(safeValueForKey(self, key).get()); width > 0) return width;
    if (UIView* cell = asView(self)) {
        for (const auto& sub : cell->subviews())
            if (classNameHas(sub.get(), {"Bubble", "Background"}) && widthOf(sub.get()) > 0)
                return widthOf(sub.get());
    }
    return kFallbackBubbleShare * widthOf(self);
}

// Breadth-first from the cell's subviews; it stops after 400 dequeued views and then reports no
// preview.
bool hasReplyPreview(objc::Object* self, objc::SEL) {
    UIView* cell = asView(self);
    if (!cell) return false;
    std::deque<objc::Ref<UIView>> queue(cell->subviews().begin(), cell->subviews().end());
    for (std::size_t seen = 0; !queue.empty() && seen < kMostViewsSearched; ++seen) {
        auto view = queue.front();
        queue.pop_front();
        if (classNameHas(view.get(), {"Refer", "Reply", "Quote"})) return true;
        queue.insert(queue.end(), view->subviews().begin(), view->subviews().end());
    }
    return false;
}

// The label is checked first, then the view model's isSender. A failing call counts as not mine.
bool isMyMessage(objc::Object* self, objc::SEL) {
    auto label =
        stringValue(guardedCall<objc::Ref<>>(self, objc::sel("accessibilityLabel")).value_or(nullptr));
    if (label && label->starts_with(kMyMessageLabelPrefix)) return true;
    auto model = guardedCall<objc::Ref<>>(self, objc::sel("viewModel")).value_or(nullptr);
    return guardedCall<bool>(model.get(), objc::sel("isSender")).value_or(false);
}

bool inSwipeActiveArea(objc::Object* self, objc::SEL, CGPoint point) {
    return swipe::inActiveArea(point, widthOf(self), objc::send<double>(self, "zn_getMessageBubbleWidth"),
                               objc::send<bool>(self, "zn_isMyMessage"),
                               objc::send<bool>(self, "zn_hasReplyPreviewView"));
}

// Other recognisers on the cell are always let begin. For the pan, the early rule decides when it
// can; otherwise an edge pan is left to the back gesture, and finally the touch point must lie in
// the bubble's area.
bool shouldBegin(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    if (!recognizer || recognizer != objc::getAssociatedObject(self, &kSwipeGestureKey).get()) return true;
    auto* pan = objc::cast<UIPanGestureRecognizer>(recognizer);
    UIView* cell = asView(self);
    if (!pan || !cell) return false;
    CGPoint velocity = pan->velocityInView(cell), point = pan->locationInView(cell);
    auto on = switches();
    if (auto early = swipe::beginWithoutArea(velocity, on)) return *early;
    if (objc::send<bool(CGPoint, CGPoint, bool)>(
            self, "zn_shouldReservePopForVelocity:atPoint:rightEnabled:", velocity, point, on.right))
        return false;
    return objc::send<bool(CGPoint)>(self, "zn_isPointInSwipeActiveArea:", point);
}

// As the pan's delegate, keeps it from running alongside any other recogniser.
bool neverAlongside(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
    return false;
}

// ---- the decision and the actions

void handleSwipe(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    auto* pan = objc::cast<UIPanGestureRecognizer>(recognizer);
    UIView* cell = asView(self);
    if (!pan || !cell) return;
    auto state = pan->state();
    if (state != UIGestureRecognizerState::ended && state != UIGestureRecognizerState::cancelled) return;
    auto on = switches();
    if (!on.left && !on.right) return;
    auto direction = swipe::decide(pan->translationInView(cell), pan->velocityInView(cell).x,
                                   cell->bounds().size.width, on);
    if (!direction) return;
    bool left = *direction == swipe::Direction::left;
    dispatch::mainQueue().after(kDecisionDelay, [cell = objc::Ref<>(self), left] {
        objc::guard([&] { objc::send<void(bool)>(cell.get(), "zn_triggerActionForDirection:", left); });
    });
}

// Each direction and sender has its own stored action; an unset one reads as empty, which means
// quote.
void triggerAction(objc::Object* self, objc::SEL, bool left) {
    if (triggering(self)) return;
    bool mine = objc::send<bool>(self, "zn_isMyMessage");
    auto direction = left ? swipe::Direction::left : swipe::Direction::right;
    auto stored = stringValue(defaults()->stringForKey(swipe::actionKey(direction, mine)).get()).value_or("");
    switch (swipe::actionFor(stored, mine)) {
        case swipe::Action::quote:
            return objc::send<void>(self, "zn_triggerQuoteReply");
        case swipe::Action::revoke:
            return objc::send<void>(self, "zn_triggerRevoke");
        case swipe::Action::none:
            return;
    }
}

// Sends the first of `selectors` the cell answers, with a nil argument, on the main queue, then a haptic;
// a second action waits until 0.2 s after this one ran.
void trigger(objc::Object* cell, std::initializer_list<const char*> selectors) {
    // The flag is set before the async hop, so a second call in the same turn returns here.
    if (triggering(cell)) return;
    setTriggering(cell, true);
    objc::SEL chosen = nullptr;
    for (const char* name : selectors)
        if (objc::respondsToSelector(cell, objc::sel(name))) {
            chosen = objc::sel(name);
            break;
        }
    // With no selector the cell answers, the flag clears at once.
    if (!chosen) return setTriggering(cell, false);
    dispatch::mainQueue().async([cell = objc::Ref<>(cell), chosen] {
        objc::guard([&] {
            guardedPerform(cell.get(), chosen, static_cast<objc::Object*>(nullptr));
            auto haptic = UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::medium);
            haptic->prepare();
            haptic->impactOccurred();
        });
        // Scheduled outside the guard, so the flag clears even when the host's handler fails.
        dispatch::mainQueue().after(kRepeatGuard,
                                    [cell] { objc::guard([&] { setTriggering(cell.get(), false); }); });
    });
}

void triggerQuoteReply(objc::Object* self, objc::SEL) {
    trigger(self, kReplySelectors);
}
void triggerRevoke(objc::Object* self, objc::SEL) {
    trigger(self, kRevokeSelectors);
}

objc::Slot<void()> previousDidMoveToWindow;
// The host's method runs first. Setup is idempotent, so each move into a window is a safe place
// for it.
void didMoveToWindow(objc::Object* self, objc::SEL cmd) {
    previousDidMoveToWindow(self, cmd);
    objc::guard([self] {
        UIView* cell = asView(self);
        if (cell && cell->window()) objc::send<void>(self, "zn_setupSwipeGestureIfNeeded");
    });
}

}  // namespace

// The property attributes read strong (&) and nonatomic (N). The encodings spell the CGPoint
// struct (two doubles) for the gate methods.
void addSwipeMethods(objc::Class cls) {
    objc::addProperty(cls, "zn_swipeGesture", {{"T", "@\"UIPanGestureRecognizer\""}, {"&", ""}, {"N", ""}});
    objc::addProperty(cls, "zn_isTriggering", {{"T", "B"}, {"N", ""}});
    objc::addMethod(cls, objc::sel("zn_swipeGesture"), swipeGesture, "@@:");
    objc::addMethod(cls, objc::sel("setZn_swipeGesture:"), setSwipeGesture, "v@:@");
    objc::addMethod(cls, objc::sel("zn_isTriggering"), isTriggering, "B@:");
    objc::addMethod(cls, objc::sel("setZn_isTriggering:"), setIsTriggering, "v@:B");
    objc::addMethod(cls, objc::sel("zn_setupSwipeGestureIfNeeded"), setupSwipeGesture, "v@:");
    objc::addMethod(cls, objc::sel("zn_handleSwipe:"), handleSwipe, "v@:@");
    objc::addMethod(cls, objc::sel("zn_isMyMessage"), isMyMessage, "B@:");
    objc::addMethod(cls, objc::sel("zn_triggerActionForDirection:"), triggerAction, "v@:B");
    objc::addMethod(cls, objc::sel("zn_triggerQuoteReply"), triggerQuoteReply, "v@:");
    objc::addMethod(cls, objc::sel("zn_triggerRevoke"), triggerRevoke, "v@:");
    objc::addMethod(cls, objc::sel("gestureRecognizerShouldBegin:"), shouldBegin, "B@:@");
    objc::addMethod(cls, objc::sel("zn_passDirectionGateWithVelocity:leftEnabled:rightEnabled:"),
                    passDirectionGate, "B@:{CGPoint=dd}BB");
    objc::addMethod(cls, objc::sel("zn_shouldReservePopForVelocity:atPoint:rightEnabled:"), shouldReservePop,
                    "B@:{CGPoint=dd}{CGPoint=dd}B");
    objc::addMethod(cls, objc::sel("zn_isPointInSwipeActiveArea:"), inSwipeActiveArea, "B@:{CGPoint=dd}");
    objc::addMethod(cls, objc::sel("zn_getMessageBubbleWidth"), bubbleWidth, "d@:");
    objc::addMethod(cls, objc::sel("zn_hasReplyPreviewView"), hasReplyPreview, "B@:");
    objc::addMethod(cls, objc::sel("gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:"),
                    neverAlongside, "B@:@@");
}

// Methods are added before the hook, so the first cell that enters a window finds its setup
// method.
void installSwipeActionsAndReferenceJump() {
    if (objc::Class cell = objc::getClass("CommonMessageCellView")) addSwipeMethods(cell);
    objc::hookMessage("CommonMessageCellView", "didMoveToWindow", didMoveToWindow, previousDidMoveToWindow);
    installReferenceJump();
}

}  // namespace zn
