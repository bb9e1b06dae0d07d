#pragma once
// Text fields: one line of editable text with a placeholder, keyboard settings and a delegate that
// may refuse an edit.
#include "platform/uikit/control.h"
#include "platform/uikit/text_input.h"

// When the field shows its clear button.
enum class UITextFieldViewMode : long { never = 0, whileEditing = 1, unlessEditing = 2, always = 3 };

inline constexpr const char* UITextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

class UITextField : public UIControl {
public:
    static objc::Class staticClass();
    static objc::Ref<UITextField> make(CGRect frame = {});

    std::string text() const;
    void setText(std::string_view text);
    std::string placeholder() const;
    void setPlaceholder(std::string_view placeholder);
    objc::Ref<UIFont> font() const { return objc::send<objc::Ref<UIFont>>(this, "font"); }
    void setFont(UIFont* font) { objc::send<void(objc::id)>(this, "setFont:", font); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }
    UIKeyboardType keyboardType() const {
        return static_cast<UIKeyboardType>(objc::send<long>(this, "keyboardType"));
    }
    void setKeyboardType(UIKeyboardType t) {
        objc::send<void>(this, "setKeyboardType:", static_cast<long>(t));
    }
    UITextAutocapitalizationType autocapitalizationType() const {
        return static_cast<UITextAutocapitalizationType>(objc::send<long>(this, "autocapitalizationType"));
    }
    void setAutocapitalizationType(UITextAutocapitalizationType t) {
        objc::send<void>(this, "setAutocapitalizationType:", static_cast<long>(t));
    }
    UITextFieldViewMode clearButtonMode() const {
        return static_cast<UITextFieldViewMode>(objc::send<long>(this, "clearButtonMode"));
    }
    void setClearButtonMode(UITextFieldViewMode mode) {
        objc::send<void>(this, "setClearButtonMode:", static_cast<long>(mode));
    }
    bool isSecureTextEntry() const { return objc::send<bool>(this, "isSecureTextEntry"); }
    void setSecureTextEntry(bool s) { objc::send<void>(this, "setSecureTextEntry:", s); }
    // Typing at the end, as the keyboard does.
    void insertText(std::string_view typed) {
        objc::send<void(objc::id)>(this, "insertText:", NSString::make(typed).get());
    }

private:
    friend struct UITextFieldMethods;
    objc::Ref<NSString> text_, placeholder_;
    objc::Ref<UIFont> font_;
    objc::Ref<UIColor> textColor_;
    objc::WeakRef<objc::Object> delegate_;
    long keyboardType_ = 0, autocapitalization_ = static_cast<long>(UITextAutocapitalizationType::sentences);
    long clearButtonMode_ = static_cast<long>(UITextFieldViewMode::never);
    bool secure_ = false;
};
