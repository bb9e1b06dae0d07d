// The triple-tap screenshot: three one-finger taps on an empty part of a chat screen render the key window,
// put the picture on the pasteboard and paste it into the chat's input box.
#include "module/gestures/controller_state.h"
#include "module/gestures/indicator_geometry.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsnumber.h"
#include "platform/graphics/image_renderer.h"
#include "platform/objc/associated.h"
#include "platform/uikit/application.h"
#include "platform/uikit/button.h"
#include "platform/uikit/menu_controller.h"
#include "platform/uikit/pasteboard.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"
#include "platform/uikit/window.h"

namespace zn::gestures {
namespace {

// Seconds from the tap to the capture, from the copy to the paste attempt, and from focusing the
// box to pasting.
constexpr double kShotDelay = 0.1, kPasteDelay = 0.3, kPasteAfterFocus = 0.5;
// Only this variable's address is used, as the association key that marks the recognizer this code
// installs.
inline constexpr char kScreenshotFlag = 0;  // "isScreenshotGesture"

objc::Ref<UIView> controllerView(objc::Object* controller) {
    return objc::send<objc::Ref<UIView>>(controller, "view");
}

void addTripleTap(objc::Object* self, objc::SEL) {
    auto view = controllerView(self);
    if (!view) return;
    // A one-finger triple tap already marked with the flag means the gesture is in place, so
    // repeated calls add at most one. An unmarked triple tap does not stop this one being added.
    for (const auto& existing : view->gestureRecognizers()) {
        auto* tap = objc::cast<UITapGestureRecognizer>(existing.get());
        if (tap && tap->numberOfTapsRequired() == 3 && tap->numberOfTouchesRequired() == 1 &&
            boolValueOf(objc::getAssociatedObject(tap, &kScreenshotFlag).get()))
            return;
    }
    auto tap = UITapGestureRecognizer::make(self, objc::sel("handleTripleTapScreenshot:"));
    tap->setNumberOfTapsRequired(3);
    tap->setNumberOfTouchesRequired(1);
    // Touches reach the view without delay and are not cancelled on recognition, so the screen's
    // own controls keep working under the gesture.
    objc::send<void>(tap.get(), "setDelaysTouchesBegan:", false);
    objc::send<void>(tap.get(), "setDelaysTouchesEnded:", false);
    tap->setCancelsTouchesInView(false);
    objc::setAssociatedObject(tap.get(), &kScreenshotFlag, NSNumber::boolean(true).get());
    view->addGestureRecognizer(tap);
}

bool shouldBlock(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
    // A controller whose class name matches kScreenshotBlockers blocks every triple tap, wherever
    // it lands.
    if (containsAny(objc::className(self), kScreenshotBlockers)) return true;
    auto view = controllerView(self);
    if (!view || !recognizer) return false;
    // Walks from the view under the touch up through each ancestor, blocking on any class name in
    // kScreenshotBlockers.
    for (auto at = view->hitTest(recognizer->locationInView(view.get())); at; at = at->superview())
        if (containsAny(objc::className(at.get()), kScreenshotBlockers)) return true;
    return false;
}

bool isValidLocation(objc::Object* self, objc::SEL, CGPoint point) {
    auto view = controllerView(self);
    if (!view) return false;
    auto hit = view->hitTest(point);
    if (!hit) return false;
    for (auto at = hit; at; at = at->superview()) {
        if (containsAny(objc::className(at.get()), kNotATrigger)) return false;
        // Any interactive control or button in the chain rejects the point, so taps on controls
        // never take a screenshot.
        if (at->isUserInteractionEnabled() &&
            (objc::cast<UIControl>(at.get()) || objc::cast<UIButton>(at.get())))
            return false;
    }
    return insideTriggerArea(point, view->bounds());
}

void handleTripleTap(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
    // Acts only on the ended state, once per recognized triple tap.
    if (!recognizer || recognizer->state() != UIGestureRecognizerState::ended) return;
    if (askWhether(self, "shouldBlockScreenshotGesture:", recognizer)) return;
    auto view = controllerView(self);
    if (!view) return;
    CGPoint point = recognizer->locationInView(view.get());
    if (!objc::send<bool(CGPoint)>(self, "isValidScreenshotTriggerLocation:", point)) return;
    objc::send<void>(self, "showScreenshotIndicator");
    // The strong reference keeps the controller alive until the delayed capture runs.
    objc::Ref<> controller(self);
    dispatch::mainQueue().after(
        kShotDelay, [controller] { objc::send<void>(controller.get(), "performScreenshotAndSend"); });
}

// Picks the first window that is on a screen, is key, and has non-zero width and height; nil leads
// to the failure message.
objc::Ref<UIWindow> keyWindowToDraw() {
    for (const auto& window : UIApplication::sharedApplication()->windows()) {
        CGSize size = window->bounds().size;
        if (window->screen() && window->isKeyWindow() && size.width > 0 && size.height > 0) return window;
    }
    return nullptr;
}

// The window's layer rendered into an image of its bounds at the main screen's scale.
objc::Ref<UIImage> screenshotOf(UIWindow* window) {
    auto format = UIGraphicsImageRendererFormat::preferred();
    // At the main screen's scale, a 390×844 window at scale 3 gives a 1170×2532-pixel image.
    format->setScale(UIScreen::mainScreen()->scale());
    auto renderer = UIGraphicsImageRenderer::make(window->bounds().size, format.get());
    objc::Ref<UIWindow> keep(window);
    return renderer->image(
        Block<void(objc::Object*)>::make([keep](objc::Object* context) {
            auto* rendererContext = objc::cast<UIGraphicsImageRendererContext>(context);
            // When the context is not a renderer context, nil goes to renderInContext:.
            objc::send<void(objc::id)>(
                keep->layer(), "renderInContext:", rendererContext ? rendererContext->cgContext() : nullptr);
        }).get());
}

void performScreenshot(objc::Object* self, objc::SEL) {
    auto window = keyWindowToDraw();
    objc::Ref<UIImage> image;
    // Rendering is guarded, so an exception leaves image nil and takes the failure path.
    if (window) objc::guard([&] { image = screenshotOf(window.get()); });
    if (!image) return say(self, kShotFailed);
    objc::send<void(objc::id)>(self, "sendImageToChat:", image.get());
}

void sendImage(objc::Object* self, objc::SEL, UIImage* image) {
    objc::Ref<> controller(self);
    // Copies, reports and schedules the paste. If any of that throws, the image is copied once
    // more on its own and the after-error message replaces the paste attempt.
    bool sent = objc::guard([&] {
        UIPasteboard::generalPasteboard()->setImage(image);
        say(self, kShotCopiedPasting);
        dispatch::mainQueue().after(kPasteDelay,
                                    [controller] { objc::send<void>(controller.get(), "autoTriggerPaste"); });
    });
    if (sent) return;
    objc::guard([&] { UIPasteboard::generalPasteboard()->setImage(image); });
    say(self, kShotCopiedAfterError);
}

// Only the platform text classes and class names in kPasteableInputs are pasted into; anything
// else keeps the image on the pasteboard only.
bool canBePastedInto(objc::Object* box) {
    return objc::cast<UITextView>(box) || objc::cast<UITextField>(box) ||
           containsAny(objc::className(box), kPasteableInputs);
}

void pasteInto(objc::Object* controller, objc::Object* box) {
    auto* view = objc::cast<UIView>(box);
    // A box that is not a view, or is off any window or has no parent, gets only the copied
    // message.
    if (!view || !view->window() || !view->superview()) return say(controller, kShotCopiedOnly);
    objc::SEL paste = objc::sel("paste:");
    if (!objc::respondsToSelector(box, paste)) return say(controller, kShotPasteByHand);
    // When the paste: method has no type encoding, the edit menu is shown instead of calling it.
    if (!objc::methodTypes(objc::getInstanceMethod(box->isa(), paste)))
        return objc::send<void(objc::id)>(controller, "triggerPasteMenu:", box);
    // Pastes with a nil sender, then reports success.
    objc::send<void(objc::id)>(box, paste, nullptr);
    say(controller, kShotPasted);
}

void autoTriggerPaste(objc::Object* self, objc::SEL) {
    auto box = objc::send<objc::Ref<>>(self, "findTextInputView");
    if (!box) return say(self, kShotNoInputBox);
    if (!canBePastedInto(box.get())) return say(self, kShotCopiedOnly);
    // Focus comes first; the paste waits kPasteAfterFocus.
    if (objc::respondsToSelector(box.get(), objc::sel("becomeFirstResponder")))
        objc::send<bool>(box.get(), "becomeFirstResponder");
    // Both are held weakly, so if the screen closes or the box goes away before the paste, it is
    // skipped without a message.
    objc::WeakRef<objc::Object> weakController(self), weakBox(box.get());
    dispatch::mainQueue().after(kPasteAfterFocus, [weakController, weakBox] {
        auto controller = weakController.lock();
        auto focused = weakBox.lock();
        if (controller && focused) pasteInto(controller.get(), focused.get());
    });
}

void triggerPasteMenu(objc::Object* self, objc::SEL, UIView* view) {
    if (!view) return say(self, kShotCopiedOnly);
    bool shown = objc::guard([&] {
        auto* menu = UIMenuController::sharedMenuController();
        // Hides a menu that is already showing before pointing it at the new target.
        if (menu->isMenuVisible()) menu->setMenuVisible(false, false);
        CGRect bounds = view->bounds();
        // Targets a 1×1 rect at the view's centre.
        menu->setTargetRect({{CGRectGetMidX(bounds), CGRectGetMidY(bounds)}, {1, 1}}, view);
        menu->setMenuVisible(true, true);
    });
    // Any exception while showing the menu turns the message into copied-only.
    say(self, shown ? kShotTapPaste : kShotCopiedOnly);
}

}  // namespace

void addScreenshotMethods(objc::Class cls) {
    objc::addMethod(cls, objc::sel("addTripleTapScreenshotGesture"), addTripleTap, "v@:");
    objc::addMethod(cls, objc::sel("handleTripleTapScreenshot:"), handleTripleTap, "v@:@");
    objc::addMethod(cls, objc::sel("shouldBlockScreenshotGesture:"), shouldBlock, "B@:@");
    // {CGPoint=dd} encodes the point as a struct of two doubles.
    objc::addMethod(cls, objc::sel("isValidScreenshotTriggerLocation:"), isValidLocation, "B@:{CGPoint=dd}");
    objc::addMethod(cls, objc::sel("performScreenshotAndSend"), performScreenshot, "v@:");
    objc::addMethod(cls, objc::sel("sendImageToChat:"), sendImage, "v@:@");
    objc::addMethod(cls, objc::sel("autoTriggerPaste"), autoTriggerPaste, "v@:");
    objc::addMethod(cls, objc::sel("triggerPasteMenu:"), triggerPasteMenu, "v@:@");
}

}  // namespace zn::gestures
