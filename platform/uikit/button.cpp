#include "platform/uikit/button.h"

#include "platform/uikit/accessor.h"

namespace {

// The value for `state`, or the normal state's when that state has none.
template <class T>
objc::Ref<T> forState(const std::map<unsigned long, objc::Ref<T>>& values, unsigned long state) {
    auto found = values.find(state);
    if (found == values.end()) found = values.find(UIControlStateNormal);
    return found == values.end() ? nullptr : found->second;
}

template <class T>
void setForState(std::map<unsigned long, objc::Ref<T>>& values, T* value, unsigned long state) {
    if (value)
        values[state] = value;
    else
        values.erase(state);
}

}  // namespace

struct UIButtonMethods {
    static UIButton* button(objc::Object* self) { return static_cast<UIButton*>(self); }

    static objc::Ref<UIButton> buttonWithType(objc::Object* cls, objc::SEL, long type) {
        auto made = objc::cast<UIButton>(UIView::make({}, static_cast<objc::Class>(cls)));
        made->type_ = type;
        if (type == static_cast<long>(UIButtonType::system))
            made->setTitleColor(UIColor::named("systemBlueColor"), UIControlStateNormal);
        return made;
    }
    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UIButton::staticClass(), self, cmd, frame);
        button(self)->titleLabel_ = UILabel::make();
        button(self)->addSubview(button(self)->titleLabel_);
        return me;
    }
    static void refreshLabel(UIButton* b) {
        unsigned long state = b->state();
        auto& label = b->titleLabel_;
        auto title = forState(b->titles_, state);
        label->setText(title ? title->utf8() : std::string());
        if (auto color = forState(b->titleColors_, state)) label->setTextColor(color);
        label->sizeToFit();
    }
    static void setTitle(objc::Object* self, objc::SEL, NSString* title, unsigned long state) {
        setForState(button(self)->titles_, title, state);
        refreshLabel(button(self));
    }
    static objc::Ref<NSString> titleForState(objc::Object* self, objc::SEL, unsigned long state) {
        return forState(button(self)->titles_, state);
    }
    static objc::Ref<NSString> currentTitle(objc::Object* self, objc::SEL) {
        return forState(button(self)->titles_, button(self)->state());
    }
    static void setTitleColor(objc::Object* self, objc::SEL, UIColor* color, unsigned long state) {
        setForState(button(self)->titleColors_, color, state);
        refreshLabel(button(self));
    }
    static objc::Ref<UIColor> titleColorForState(objc::Object* self, objc::SEL, unsigned long state) {
        return forState(button(self)->titleColors_, state);
    }
    static void setImage(objc::Object* self, objc::SEL, UIImage* image, unsigned long state) {
        setForState(button(self)->images_, image, state);
    }
    static objc::Ref<UIImage> imageForState(objc::Object* self, objc::SEL, unsigned long state) {
        return forState(button(self)->images_, state);
    }
    // A state change shows that state's title.
    static void setFlag(objc::Object* self, objc::SEL cmd, bool on) {
        objc::sendSuper<void>(UIButton::staticClass(), self, cmd, on);
        refreshLabel(button(self));
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UIButton>("UIButton", UIControl::staticClass())
            .classMethod("buttonWithType:", buttonWithType)
            .method("initWithFrame:", initWithFrame)
            .method("buttonType", Accessor<&UIButton::type_>::get)
            .method("setTitle:forState:", setTitle)
            .method("titleForState:", titleForState)
            .method("currentTitle", currentTitle)
            .method("setTitleColor:forState:", setTitleColor)
            .method("titleColorForState:", titleColorForState)
            .method("setImage:forState:", setImage)
            .method("imageForState:", imageForState)
            .method("titleLabel", Accessor<&UIButton::titleLabel_>::get)
            .method("setEnabled:", setFlag)
            .method("setSelected:", setFlag)
            .method("setHighlighted:", setFlag)
            .method("_ownsSingleTap", UIControl::ownsSingleTapWhenEnabled)
            .get();
    }
};

objc::Class UIButton::staticClass() {
    static const objc::Class cls = UIButtonMethods::define();
    return cls;
}

objc::Ref<UIButton> UIButton::make(UIButtonType type) {
    return objc::send<objc::Ref<UIButton>>(staticClass(), "buttonWithType:", static_cast<long>(type));
}

void UIButton::setTitle(std::string_view title, unsigned long state) {
    objc::send<void(objc::id, unsigned long)>(this, "setTitle:forState:", NSString::make(title).get(), state);
}
std::string UIButton::titleForState(unsigned long state) const {
    return stringValue(objc::send<objc::Ref<NSString>(unsigned long)>(this, "titleForState:", state).get())
        .value_or("");
}
std::string UIButton::currentTitle() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "currentTitle").get()).value_or("");
}
