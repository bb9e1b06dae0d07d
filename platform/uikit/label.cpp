#include "platform/uikit/label.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/text_metrics.h"

struct UILabelMethods {
    static UILabel* label(objc::Object* self) { return static_cast<UILabel*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UILabel::staticClass(), self, cmd, frame);
        UILabel* l = label(self);
        // The defaults come straight from the palette and the registry, not through the hookable class methods.
        l->font_ = UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 17);
        l->textColor_ = UIColor::named("labelColor");
        l->setUserInteractionEnabled(false);
        return me;
    }
    static void setText(objc::Object* self, objc::SEL, NSString* text) {
        label(self)->text_ = text;
        label(self)->setNeedsLayout();
    }
    static void setFont(objc::Object* self, objc::SEL, UIFont* font) {
        // nil brings back the default, as on the platform.
        label(self)->font_ = font ? objc::Ref<UIFont>(font) : UIFont::make(uikit::systemFontFace(0), 17);
        label(self)->setNeedsLayout();
    }
    static CGSize sizeThatFits(objc::Object* self, objc::SEL, CGSize size) {
        UILabel* l = label(self);
        double width = l->numberOfLines_ == 1 ? 0 : size.width;
        return uikit::measureText(l->text(), *l->font_, width, l->numberOfLines_);
    }
    static CGSize intrinsicContentSize(objc::Object* self, objc::SEL) {
        return uikit::measureText(label(self)->text(), *label(self)->font_, 0, label(self)->numberOfLines_);
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UILabel> b("UILabel", UIView::staticClass());
        addAccessors<&UILabel::textColor_>(b, "textColor", "setTextColor:");
        addAccessors<&UILabel::alignment_>(b, "textAlignment", "setTextAlignment:");
        addAccessors<&UILabel::numberOfLines_>(b, "numberOfLines", "setNumberOfLines:");
        return b.method("initWithFrame:", initWithFrame)
            .method("text", Accessor<&UILabel::text_>::get)
            .method("setText:", setText)
            .method("font", Accessor<&UILabel::font_>::get)
            .method("setFont:", setFont)
            .method("sizeThatFits:", sizeThatFits)
            .method("intrinsicContentSize", intrinsicContentSize)
            .get();
    }
};

objc::Class UILabel::staticClass() {
    static const objc::Class cls = UILabelMethods::define();
    return cls;
}

objc::Ref<UILabel> UILabel::make(std::string_view text, CGRect frame) {
    auto label = objc::cast<UILabel>(UIView::make(frame, staticClass()));
    if (!text.empty()) label->setText(text);
    return label;
}

std::string UILabel::text() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "text").get()).value_or("");
}
void UILabel::setText(std::string_view text) {
    objc::send<void(objc::id)>(this, "setText:", NSString::make(text).get());
}
