#include "platform/uikit/text_view.h"

#include "platform/services/notification_center.h"
#include "platform/text/utf16.h"
#include "platform/uikit/accessor.h"

struct UITextViewMethods {
    static UITextView* textView(objc::Object* self) { return static_cast<UITextView*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UITextView::staticClass(), self, cmd, frame);
        textView(self)->font_ = UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 12);
        textView(self)->textColor_ = UIColor::named("labelColor");
        return me;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return textView(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { textView(self)->delegate_ = d; }
    static bool canBecomeFirstResponder(objc::Object* self, objc::SEL) { return textView(self)->editable_; }
    // A finger lifted on an editable text view puts the focus there, ready for typing and pasting.
    static void touchesEnded(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        static_cast<UIResponder*>(self)->becomeFirstResponder();
    }

    static void insertText(objc::Object* self, objc::SEL, NSString* typed) {
        UITextView* v = textView(self);
        if (!v->editable_) return;
        std::string current = v->text();
        auto d = v->delegate_.lock();
        auto edited = uikit::editedText(current, {text::utf16Length(current), 0}, typed ? typed->utf8() : "",
                                        d, "textView:shouldChangeTextInRange:replacementText:", self);
        if (!edited) return;
        v->text_ = NSString::make(*edited);
        if (objc::respondsToSelector(d, objc::sel("textViewDidChange:")))
            objc::send<void(objc::id)>(d.get(), "textViewDidChange:", self);
        NSNotificationCenter::defaultCenter()->post(UITextViewTextDidChangeNotification, self);
    }

    static void paste(objc::Object* self, objc::SEL, objc::Object*) { uikit::pasteText(self); }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UITextView> b("UITextView", UIView::staticClass());
        addAccessors<&UITextView::text_>(b, "text", "setText:");
        addAccessors<&UITextView::font_>(b, "font", "setFont:");
        addAccessors<&UITextView::textColor_>(b, "textColor", "setTextColor:");
        addAccessors<&UITextView::editable_>(b, "isEditable", "setEditable:");
        return b.method("initWithFrame:", initWithFrame)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("canBecomeFirstResponder", canBecomeFirstResponder)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("insertText:", insertText)
            .method("paste:", paste)
            .get();
    }
};

objc::Class UITextView::staticClass() {
    static const objc::Class cls = UITextViewMethods::define();
    return cls;
}

objc::Ref<UITextView> UITextView::make(CGRect frame) {
    return objc::cast<UITextView>(UIView::make(frame, staticClass()));
}

std::string UITextView::text() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "text").get()).value_or("");
}
void UITextView::setText(std::string_view text) {
    objc::send<void(objc::id)>(this, "setText:", NSString::make(text).get());
}
