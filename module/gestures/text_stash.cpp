// The input text stash: a right swipe over the input box keeps its text on the controller and empties the
// box; a left swipe puts the kept text back.
#include "module/gestures/controller_state.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/kvc.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/associated.h"
#include "platform/text/trim.h"
#include "platform/uikit/swipe_gesture_recognizer.h"
#include "platform/uikit/view_controller.h"

namespace zn::gestures {
namespace {

// Seconds between focusing the box and writing the text back.
constexpr double kRestoreDelay = 0.1;
// Keys are these variables' addresses. Although both hold zero, they are separate objects, so the
// save and restore marks never collide.
inline constexpr char kSaveFlag = 0;     // "isTextSaveGesture"
inline constexpr char kRestoreFlag = 0;  // "isTextRestoreGesture"

// True only when the recognizer carries this flag's association and it reads true.
bool carries(const objc::Object* recognizer, const char* flag) {
    return boolValueOf(objc::getAssociatedObject(recognizer, flag).get());
}

void addSwipe(objc::Object* controller, UISwipeGestureRecognizerDirection direction, const char* flag,
              const char* action) {
    auto view = objc::send<objc::Ref<UIView>>(controller, "view");
    if (!view) return;
    for (const auto& existing : view->gestureRecognizers()) {
        auto* swipe = objc::cast<UISwipeGestureRecognizer>(existing.get());
        // Only a swipe in the same direction carrying this same flag counts as already installed,
        // so repeated calls add at most one of each kind.
        if (swipe && swipe->direction() == direction && carries(swipe, flag)) return;
    }
    auto swipe = UISwipeGestureRecognizer::make(controller, objc::sel(action));
    swipe->setDirection(direction);
    objc::send<void>(swipe.get(), "setNumberOfTouchesRequired:", 1UL);
    objc::setAssociatedObject(swipe.get(), flag, NSNumber::boolean(true).get());
    view->addGestureRecognizer(swipe);
}

void addSave(objc::Object* self, objc::SEL) {
    // Right swipe saves and empties the box; the left swipe below restores.
    addSwipe(self, UISwipeGestureRecognizerDirectionRight, &kSaveFlag, "handleSwipeTextSave:");
}
void addRestore(objc::Object* self, objc::SEL) {
    addSwipe(self, UISwipeGestureRecognizerDirectionLeft, &kRestoreFlag, "handleSwipeTextRestore:");
}

// Walks up from the view under the swipe to the first input-related view; acts once if there is one.
void overInputBox(objc::Object* controller, UIGestureRecognizer* recognizer, const char* then) {
    // Acts only when the swipe has ended.
    if (!recognizer || recognizer->state() != UIGestureRecognizerState::ended) return;
    auto view = objc::send<objc::Ref<UIView>>(controller, "view");
    if (!view) return;
    // Covers the hit view and every ancestor, so a swipe on a subview of the box, or on a
    // container named in kInputRelatedViews, still triggers.
    for (auto at = view->hitTest(recognizer->locationInView(view.get())); at; at = at->superview())
        if (askWhether(controller, "isInputRelatedView:", at.get()))
            return objc::send<void>(controller, then);
}

void handleSave(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
    overInputBox(self, recognizer, "saveTextBySelectAllAndCut");
}
void handleRestore(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
    overInputBox(self, recognizer, "restoreSavedInputText");
}

void save(objc::Object* self, objc::SEL) {
    auto box = objc::send<objc::Ref<>>(self, "findTextInputView");
    if (!box) return say(self, kStashNoInputBox);
    auto text = stringValue(ask(self, "getTextFromInputView:", box.get()).get());
    // A result that gives no string, or text that is only whitespace, counts as empty and is left
    // in the box. Otherwise the untrimmed text is kept.
    if (!text || text::trimWhitespaceAndNewlines(*text).empty()) return say(self, kStashEmpty);
    // Replaces any earlier stash; only one text is kept per controller.
    objc::setAssociatedObject(self, &kStashedTextKey, NSString::make(*text).get());
    // The stash is stored before clearing, so the text is held even if clearing fails silently.
    objc::send<void(objc::id)>(self, "clearTextInView:", box.get());
    say(self, kStashSaved);
}

void restore(objc::Object* self, objc::SEL) {
    auto stash = objc::cast<NSString>(objc::getAssociatedObject(self, &kStashedTextKey));
    // A missing or empty stash reports nothing to restore, before any box lookup.
    if (!stash || stash->utf8().empty()) return say(self, kRestoreNothing);
    // The box is looked up afresh, so it may differ from the one the text came from.
    auto box = objc::send<objc::Ref<>>(self, "findTextInputView");
    if (!box) return say(self, kStashNoInputBox);
    if (objc::respondsToSelector(box.get(), objc::sel("becomeFirstResponder")))
        objc::send<bool>(box.get(), "becomeFirstResponder");
    objc::Ref<> controller(self);
    // The block holds strong references to controller, box and stash, so the write always runs
    // after the delay.
    dispatch::mainQueue().after(kRestoreDelay, [controller, box, stash] {
        bool written = objc::guard([&] {
            if (objc::respondsToSelector(box.get(), objc::sel("setText:")))
                objc::send<void(objc::id)>(box.get(), "setText:", stash.get());
            else
                setValueForKey(box.get(), stash.get(), "text");
        });
        // On failure the stash is kept, so another left swipe can try again.
        if (!written) return say(controller.get(), kRestoreFailed);
        // Cleared only after a successful write, so each stash restores once.
        objc::setAssociatedObject(controller.get(), &kStashedTextKey, nullptr);
        say(controller.get(), kRestoreDone);
    });
}

}  // namespace

void addTextStashMethods(objc::Class cls) {
    objc::addMethod(cls, objc::sel("addSwipeTextSaveGesture"), addSave, "v@:");
    objc::addMethod(cls, objc::sel("addSwipeTextRestoreGesture"), addRestore, "v@:");
    objc::addMethod(cls, objc::sel("handleSwipeTextSave:"), handleSave, "v@:@");
    objc::addMethod(cls, objc::sel("handleSwipeTextRestore:"), handleRestore, "v@:@");
    objc::addMethod(cls, objc::sel("saveTextBySelectAllAndCut"), save, "v@:");
    objc::addMethod(cls, objc::sel("restoreSavedInputText"), restore, "v@:");
}

}  // namespace zn::gestures
