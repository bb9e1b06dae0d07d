#include "platform/uikit/search_bar.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/delegate_message.h"

struct UISearchBarMethods {
    static UISearchBar* bar(objc::Object* self) { return static_cast<UISearchBar*>(self); }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return bar(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { bar(self)->delegate_ = d; }
    static bool canBecomeFirstResponder(objc::Object*, objc::SEL) { return true; }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UISearchBar> b("UISearchBar", UIView::staticClass());
        addAccessors<&UISearchBar::text_>(b, "text", "setText:");
        addAccessors<&UISearchBar::placeholder_>(b, "placeholder", "setPlaceholder:");
        return b.method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .method("canBecomeFirstResponder", canBecomeFirstResponder)
            .get();
    }
};

objc::Class UISearchBar::staticClass() {
    static const objc::Class cls = UISearchBarMethods::define();
    return cls;
}

objc::Ref<UISearchBar> UISearchBar::make(CGRect frame) {
    return objc::cast<UISearchBar>(UIView::make(frame, staticClass()));
}

std::string UISearchBar::text() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "text").get()).value_or("");
}
void UISearchBar::setText(std::string_view text) {
    objc::send<void(objc::id)>(this, "setText:", NSString::make(text).get());
}
std::string UISearchBar::placeholder() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "placeholder").get()).value_or("");
}
void UISearchBar::setPlaceholder(std::string_view placeholder) {
    objc::send<void(objc::id)>(this, "setPlaceholder:", NSString::make(placeholder).get());
}

void UISearchBar::search(std::string_view text) {
    becomeFirstResponder();
    setText(text);
    auto d = delegate();
    uikit::tellDelegate(d.get(), this, "searchBar:textDidChange:", NSString::make(text).get());
    uikit::tellDelegate(d.get(), this, "searchBarSearchButtonClicked:");
}
