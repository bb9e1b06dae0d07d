#pragma once
// Text views: editable multi-line text whose delegate may refuse an edit and hears of each change.
#include "platform/uikit/text_input.h"

inline constexpr const char* UITextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

class UITextView : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<UITextView> make(CGRect frame = {});

    std::string text() const;
    void setText(std::string_view text);
    objc::Ref<UIFont> font() const { return objc::send<objc::Ref<UIFont>>(this, "font"); }
    void setFont(UIFont* font) { objc::send<void(objc::id)>(this, "setFont:", font); }
    bool isEditable() const { return objc::send<bool>(this, "isEditable"); }
    void setEditable(bool e) { objc::send<void>(this, "setEditable:", e); }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* d) { objc::send<void(objc::id)>(this, "setDelegate:", d); }
    void insertText(std::string_view typed) {
        objc::send<void(objc::id)>(this, "insertText:", NSString::make(typed).get());
    }

private:
    friend struct UITextViewMethods;
    objc::Ref<NSString> text_;
    objc::Ref<UIFont> font_;
    objc::Ref<UIColor> textColor_;
    objc::WeakRef<objc::Object> delegate_;
    bool editable_ = true;
};
