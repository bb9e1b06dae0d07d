#include "platform/uikit/text_field.h"

#include "platform/services/notification_center.h"
#include "platform/text/utf16.h"
#include "platform/uikit/accessor.h"

struct UITextFieldMethods {
    static UITextField* field(objc::Object* self) { return static_cast<UITextField*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UITextField::staticClass(), self, cmd, frame);
        field(self)->font_ = UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 17);
        field(self)->textColor_ = UIColor::named("labelColor");
        return me;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return field(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { field(self)->delegate_ = d; }
    static bool yes(objc::Object*, objc::SEL) { return true; }

    static bool becomeFirstResponder(objc::Object* self, objc::SEL cmd) {
        auto d = field(self)->delegate_.lock();
        objc::SEL ask = objc::sel("textFieldShouldBeginEditing:");
        if (objc::respondsToSelector(d, ask) && !objc::send<bool(objc::id)>(d.get(), ask, self)) return false;
        if (!objc::sendSuper<bool>(UITextField::staticClass(), self, cmd)) return false;
        field(self)->sendActionsForControlEvents(UIControlEventEditingDidBegin);
        if (objc::respondsToSelector(d, objc::sel("textFieldDidBeginEditing:")))
            objc::send<void(objc::id)>(d.get(), "textFieldDidBeginEditing:", self);
        return true;
    }
    // A finger lifted on the field puts the focus there, ready for typing, after the control's own handling.
    static void touchesEnded(objc::Object* self, objc::SEL cmd, objc::Object* touches, objc::Object* event) {
        objc::sendSuper<void(objc::id, objc::id)>(UITextField::staticClass(), self, cmd, touches, event);
        if (field(self)->isEnabled()) static_cast<UIResponder*>(self)->becomeFirstResponder();
    }

    static void insertText(objc::Object* self, objc::SEL, NSString* typed) {
        UITextField* f = field(self);
        std::string current = f->text();
        NSRange end{text::utf16Length(current), 0};
        auto edited = uikit::editedText(current, end, typed ? typed->utf8() : "", f->delegate_.lock(),
                                        "textField:shouldChangeCharactersInRange:replacementString:", self);
        if (!edited) return;
        f->text_ = NSString::make(*edited);
        f->sendActionsForControlEvents(UIControlEventEditingChanged);
        NSNotificationCenter::defaultCenter()->post(UITextFieldTextDidChangeNotification, self);
    }

    static void paste(objc::Object* self, objc::SEL, objc::Object*) { uikit::pasteText(self); }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UITextField> b("UITextField", UIControl::staticClass());
        addAccessors<&UITextField::text_>(b, "text", "setText:");
        addAccessors<&UITextField::placeholder_>(b, "placeholder", "setPlaceholder:");
        addAccessors<&UITextField::font_>(b, "font", "setFont:");
        addAccessors<&UITextField::textColor_>(b, "textColor", "setTextColor:");
        addAccessors<&UITextField::keyboardType_>(b, "keyboardType", "setKeyboardType:");
        addAccessors<&UITextField::autocapitalization_>(b, "autocapitalizationType",
                                                        "setAutocapitalizationType:");
        addAccessors<&UITextField::secure_>(b, "isSecureTextEntry", "setSecureTextEntry:");
        addAccessors<&UITextField::clearButtonMode_>(b, "clearButtonMode", "setClearButtonMode:");
        return b.method("initWithFrame:", initWithFrame)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("canBecomeFirstResponder", yes)
            .method("becomeFirstResponder", becomeFirstResponder)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("insertText:", insertText)
            .method("paste:", paste)
            .get();
    }
};

objc::Class UITextField::staticClass() {
    static const objc::Class cls = UITextFieldMethods::define();
    return cls;
}

objc::Ref<UITextField> UITextField::make(CGRect frame) {
    return objc::cast<UITextField>(UIView::make(frame, staticClass()));
}

std::string UITextField::text() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "text").get()).value_or("");
}
void UITextField::setText(std::string_view text) {
    objc::send<void(objc::id)>(this, "setText:", NSString::make(text).get());
}
std::string UITextField::placeholder() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "placeholder").get()).value_or("");
}
void UITextField::setPlaceholder(std::string_view placeholder) {
    objc::send<void(objc::id)>(this, "setPlaceholder:", NSString::make(placeholder).get());
}
