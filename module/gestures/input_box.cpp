// Finding the chat's input box and reading or emptying it, trying the platform's text classes first, then
// anything that looks like a text input by its methods or its class name.
#include "module/core/host/host_access.h"
#include "module/gestures/controller_state.h"
#include "platform/foundation/kvc.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"

namespace zn::gestures {
namespace {

// True only for the platform text view and text field classes, the first test each check below
// makes.
bool isTextViewOrField(const objc::Object* view) {
    return objc::cast<UITextView>(const_cast<objc::Object*>(view)) ||
           objc::cast<UITextField>(const_cast<objc::Object*>(view));
}

bool answers(const objc::Object* obj, const char* selector) {
    return objc::respondsToSelector(obj, objc::sel(selector));
}

// Broader than isValidTextInput: any view whose class name contains an entry of kInputRelatedViews
// counts, so containers around the box qualify too.
bool isInputRelated(objc::Object*, objc::SEL, objc::Object* view) {
    return view && (isTextViewOrField(view) || containsAny(objc::className(view), kInputRelatedViews));
}

// Three tiers: the platform text classes; any object answering text plus either setText: or
// insertText:; then a class-name match against kValidTextInputs. Nil is never valid.
bool isValidTextInput(objc::Object*, objc::SEL, objc::Object* view) {
    if (!view) return false;
    if (isTextViewOrField(view)) return true;
    if (answers(view, "text") && (answers(view, "setText:") || answers(view, "insertText:"))) return true;
    return containsAny(objc::className(view), kValidTextInputs);
}

// Text views go by editable and text fields by enabled. For any other view, a missing editable
// value counts as editable; only a value that reads false excludes it.
bool isEditable(objc::Object* view) {
    if (auto* text = objc::cast<UITextView>(view)) return text->isEditable();
    if (auto* field = objc::cast<UITextField>(view)) return field->isEnabled();
    auto editable = safeValueForKey(view, "editable");
    return !editable || boolValueOf(editable.get());
}

// Depth first, in subview order: the view itself when `matches`, else the first match among its subviews.
template <class Match>
objc::Ref<> firstInTree(objc::Object* view, Match matches) {
    if (!view) return nullptr;
    if (matches(view)) return objc::Ref<>(view);
    // A view that gives no subviews array is treated as a leaf.
    auto subviews = objc::send<objc::Ref<NSArray>>(view, "subviews");
    for (const auto& sub : subviews ? subviews->items() : std::vector<objc::Ref<>>{})
        if (auto found = firstInTree(sub.get(), matches)) return found;
    return nullptr;
}

objc::Ref<> findFirstResponder(objc::Object*, objc::SEL, objc::Object* view) {
    // Each view is asked in turn, so the first responder is found wherever it sits in the tree.
    return firstInTree(view, [](objc::Object* v) { return objc::send<bool>(v, "isFirstResponder"); });
}

objc::Ref<> findEditable(objc::Object* self, objc::SEL, objc::Object* view) {
    return firstInTree(view, [self](objc::Object* v) {
        // Validity goes through the isValidTextInputView: selector on the controller, so whatever
        // implementation the class has for it decides.
        return askWhether(self, "isValidTextInputView:", v) && isEditable(v);
    });
}

objc::Ref<> findAnyInput(objc::Object* self, objc::SEL, objc::Object* view) {
    return firstInTree(view,
                       [self](objc::Object* v) { return askWhether(self, "isValidTextInputView:", v); });
}

// Order of preference: the first responder if it is a valid input, then the first editable valid
// input in the tree, then the first valid input even if not editable; nil when none.
objc::Ref<> findTextInputView(objc::Object* self, objc::SEL) {
    auto view = objc::send<objc::Ref<>>(self, "view");
    auto responder = ask(self, "findFirstResponderInView:", view.get());
    if (responder && askWhether(self, "isValidTextInputView:", responder.get())) return responder;
    if (auto editable = ask(self, "findEditableTextInputInView:", view.get())) return editable;
    return ask(self, "findTextInputViewInView:", view.get());
}

objc::Ref<> textFrom(objc::Object*, objc::SEL, objc::Object* box) {
    if (!box) return nullptr;
    objc::Ref<> text;
    // Guarded, so an exception from the text getter leaves text nil and the key-value fallbacks
    // run.
    if (isTextViewOrField(box) || answers(box, "text"))
        objc::guard([&] { text = objc::send<objc::Ref<>>(box, "text"); });
    if (text) return text;
    // Unlike the kTextKeys loop below, this fallback returns any non-nil value, not only a string.
    if (auto value = safeValueForKey(box, "text")) return value;
    for (std::string_view key : kTextKeys)
        if (auto value = safeValueForKey(box, key); objc::cast<NSString>(value)) return value;
    return nullptr;
}

// Uses setText: when answered, otherwise key-value coding on text; the guard makes any failure
// silent.
void clearText(objc::Object*, objc::SEL, objc::Object* box) {
    if (!box) return;
    auto empty = NSString::make("");
    objc::guard([&] {
        if (answers(box, "setText:"))
            objc::send<void(objc::id)>(box, "setText:", empty.get());
        else
            setValueForKey(box, empty.get(), "text");
    });
}

}  // namespace

void addInputBoxMethods(objc::Class cls) {
    objc::addMethod(cls, objc::sel("isInputRelatedView:"), isInputRelated, "B@:@");
    objc::addMethod(cls, objc::sel("isValidTextInputView:"), isValidTextInput, "B@:@");
    objc::addMethod(cls, objc::sel("findFirstResponderInView:"), findFirstResponder, "@@:@");
    objc::addMethod(cls, objc::sel("findEditableTextInputInView:"), findEditable, "@@:@");
    objc::addMethod(cls, objc::sel("findTextInputViewInView:"), findAnyInput, "@@:@");
    objc::addMethod(cls, objc::sel("findTextInputView"), findTextInputView, "@@:");
    objc::addMethod(cls, objc::sel("getTextFromInputView:"), textFrom, "@@:@");
    objc::addMethod(cls, objc::sel("clearTextInView:"), clearText, "v@:@");
}

}  // namespace zn::gestures
