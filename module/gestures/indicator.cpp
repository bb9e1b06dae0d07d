// The indicator: a small dark pill at the top right of the controller's view with one line of white text.
// Each message replaces the one showing and cancels the hide timer of the one before, so an earlier
// message's timer never hides a newer message early.
#include "module/gestures/controller_state.h"
#include "module/gestures/indicator_geometry.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsnumber.h"
#include "platform/objc/associated.h"
#include "platform/uikit/label.h"
#include "platform/uikit/text_metrics.h"
#include "platform/uikit/view_animation.h"
#include "platform/uikit/view_controller.h"

namespace zn::gestures {
namespace {

// Fade lengths in seconds: the indicator fades in faster than it fades out.
constexpr double kFadeIn = 0.18, kFadeOut = 0.25;

// Measures in the same system font size the label gets in showWithMessage, so a pill width derived
// from this matches the text the label draws.
double textWidth(std::string_view text) {
    return uikit::measureText(text, *UIFont::systemFont(kIndicatorFontSize)).width;
}

objc::Ref<UIView> controllerView(objc::Object* controller) {
    return objc::send<objc::Ref<UIView>>(controller, "view");
}

// A nil message becomes empty text, so the pill still appears at its minimum width: max(80,
// min(viewWidth − 40, 0 + 16)) = 80 on any view at least 120 wide.
std::string textOf(NSString* message) {
    return message ? message->utf8() : std::string();
}

// The block keeps its own reference to the view so the view outlives the animation. A completion
// block is built only when `then` is given, and it drops the finished flag, so `then` runs however
// the animation ends.
void fade(UIView* view, double alpha, double seconds, std::function<void()> then = {}) {
    objc::Ref<UIView> keep(view);
    uikit::animate({seconds}, Block<void()>::make([keep, alpha] { keep->setAlpha(alpha); }).get(),
                   then ? Block<void(bool)>::make([then](bool) { then(); }).get() : nullptr);
}

// Takes the indicator off the controller at once and off the screen once it has faded.
void retire(objc::Object* controller, bool animated) {
    // Both associations are cleared before the view goes, so during a fade-out update finds no
    // pill and shows a fresh one instead of editing the fading one.
    auto indicator = objc::cast<UIView>(objc::getAssociatedObject(controller, &kIndicatorKey));
    objc::setAssociatedObject(controller, &kIndicatorKey, nullptr);
    objc::setAssociatedObject(controller, &kIndicatorLabelKey, nullptr);
    if (!indicator) return;
    // Without animation the view leaves at once; showWithMessage relies on this so an old pill and
    // a new one never overlap.
    if (!animated) return indicator->removeFromSuperview();
    // The completion block holds the only remaining reference to the fading pill, since the
    // controller has already dropped it.
    fade(indicator.get(), 0, kFadeOut, [indicator] { indicator->removeFromSuperview(); });
}

// Declared ahead because showWithMessage takes a ticket before the definition below.
long nextHideTimer(objc::Object* controller);

// A new indicator replaces the one showing, whose hide timer no longer counts.
void showWithMessage(objc::Object* self, objc::SEL, NSString* message) {
    auto view = controllerView(self);
    if (!view) return;
    retire(self, false);
    // Taking a ticket here makes any hide still pending from an earlier update see a stale number
    // and do nothing.
    nextHideTimer(self);
    std::string text = textOf(message);
    // Example: a 390-wide view with top inset 47 and 100-point text gives width max(80, min(350,
    // 116)) = 116, x = 390 − 116 − 12 = 262, y = 47 + 12 = 59.
    CGRect frame = indicatorFrame(view->bounds().size.width, view->safeAreaInsets().top, textWidth(text));
    auto indicator = UIView::make(frame);
    indicator->setBackgroundColor(UIColor::white(0, 0.6).get());
    indicator->layer()->setCornerRadius(kIndicatorCornerRadius);
    indicator->setClipsToBounds(true);
    // Touches pass through the pill to the content beneath it.
    indicator->setUserInteractionEnabled(false);
    // The label spans the pill less the inset on each side: a 116-wide pill gets a label 100 wide
    // starting at x 8.
    auto label = UILabel::make(
        text, {{kIndicatorLabelInset, 0}, {frame.size.width - 2 * kIndicatorLabelInset, kIndicatorHeight}});
    label->setFont(UIFont::systemFont(kIndicatorFontSize).get());
    label->setTextColor(UIColor::white(1).get());
    label->setTextAlignment(NSTextAlignment::center);
    label->setNumberOfLines(1);
    indicator->addSubview(label);
    // These two associations are how update and retire find the pill and label later.
    objc::setAssociatedObject(self, &kIndicatorKey, indicator.get());
    objc::setAssociatedObject(self, &kIndicatorLabelKey, label.get());
    indicator->setAlpha(0);
    view->addSubview(indicator);
    fade(indicator.get(), 1, kFadeIn);
}

void showIndicator(objc::Object* self, objc::SEL) {
    objc::send<void(objc::id)>(
        self, "showScreenshotIndicatorWithMessage:", NSString::make(kShotStarted.text).get());
}

// A per-controller counter kept as an NSNumber association: the first call stores 1, each later
// call stores one more. The value returned is the ticket a scheduled hide must still match.
long nextHideTimer(objc::Object* controller) {
    auto current = objc::cast<NSNumber>(objc::getAssociatedObject(controller, &kHideTimerKey));
    long next = current ? static_cast<long>(current->doubleValue()) + 1 : 1;
    objc::setAssociatedObject(controller, &kHideTimerKey, NSNumber::integer(next).get());
    return next;
}

// Edits the showing pill in place when there is one, otherwise shows a fresh one; either way it
// then takes a new ticket.
void update(objc::Object* self, objc::SEL, NSString* message, double seconds) {
    auto indicator = objc::cast<UIView>(objc::getAssociatedObject(self, &kIndicatorKey));
    auto label = objc::cast<UILabel>(objc::getAssociatedObject(self, &kIndicatorLabelKey));
    if (indicator && label) {
        std::string text = textOf(message);
        label->setText(text);
        auto view = controllerView(self);
        CGRect frame = indicator->frame();
        // When the view is gone, the pill's own width stands in for the view width.
        double width = indicatorWidth(view ? view->bounds().size.width : frame.size.width, textWidth(text));
        // The right edge stays put and the pill grows or shrinks leftward: with x 262 and width
        // 116 (right edge 378), a new width of 80 gives x 298.
        frame.origin.x = CGRectGetMaxX(frame) - width;
        frame.size.width = width;
        indicator->setFrame(frame);
        label->setFrame({{kIndicatorLabelInset, 0}, {width - 2 * kIndicatorLabelInset, frame.size.height}});
    } else {
        objc::send<void(objc::id)>(self, "showScreenshotIndicatorWithMessage:", message);
    }
    // Taken after any show call above, so this ticket is the newest.
    long timer = nextHideTimer(self);
    // Zero or negative seconds leave the pill up with no timer, yet the new ticket still voids
    // every earlier pending hide.
    if (seconds <= 0) return;
    // The controller is held weakly, so a pending hide never keeps it alive; if it is gone by
    // then, nothing happens.
    objc::WeakRef<objc::Object> weak(self);
    dispatch::mainQueue().after(seconds, [weak, timer] {
        auto controller = weak.lock();
        if (!controller) return;
        auto live = objc::cast<NSNumber>(objc::getAssociatedObject(controller.get(), &kHideTimerKey));
        // Example: update with 2 seconds takes ticket 3, and a later update takes 4; when the
        // first timer fires it reads 4, not 3, and leaves the newer message up.
        if (live && static_cast<long>(live->doubleValue()) == timer)
            objc::send<void>(controller.get(), "hideScreenshotIndicator");
    });
}

void hide(objc::Object* self, objc::SEL) {
    retire(self, true);
}

// Same as update with kToastSeconds as the hide delay.
void showToast(objc::Object* self, objc::SEL, NSString* message) {
    objc::send<void(objc::id, double)>(self, "updateScreenshotIndicator:hideAfter:", message, kToastSeconds);
}

}  // namespace

// The type strings are Objective-C encodings: v void, @ object, : selector, d double, B bool.
void addIndicatorMethods(objc::Class cls) {
    objc::addMethod(cls, objc::sel("showScreenshotIndicatorWithMessage:"), showWithMessage, "v@:@");
    objc::addMethod(cls, objc::sel("showScreenshotIndicator"), showIndicator, "v@:");
    objc::addMethod(cls, objc::sel("updateScreenshotIndicator:hideAfter:"), update, "v@:@d");
    objc::addMethod(cls, objc::sel("hideScreenshotIndicator"), hide, "v@:");
    objc::addMethod(cls, objc::sel("showToast:"), showToast, "v@:@");
}

}  // namespace zn::gestures
