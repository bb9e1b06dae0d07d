#include "platform/uikit/label.h"

#include <vector>

#include "platform/text/utf16.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/paragraph_style.h"
#include "platform/uikit/text_metrics.h"

struct UILabelMethods {
    static UILabel* label(objc::Object* self) { return static_cast<UILabel*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UILabel::staticClass(), self, cmd, frame);
        UILabel* l = label(self);
        // The defaults come straight from the palette and the registry, not through the hookable class
        // methods.
        l->font_ = UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 17);
        l->textColor_ = UIColor::named("labelColor");
        l->setUserInteractionEnabled(false);
        return me;
    }
    static void setText(objc::Object* self, objc::SEL, NSString* text) {
        label(self)->text_ = text;
        label(self)->attributedText_ = nullptr;
        label(self)->setNeedsLayout();
    }
    static void setAttributedText(objc::Object* self, objc::SEL, NSAttributedString* text) {
        UILabel* l = label(self);
        l->text_ = text ? NSString::make(text->string()) : nullptr;
        l->attributedText_ = text;
        if (text && text->length() > 0) {
            if (auto font = objc::cast<UIFont>(text->attributeAt(NSFontAttributeName, 0))) l->font_ = font;
            if (auto color = objc::cast<UIColor>(text->attributeAt(NSForegroundColorAttributeName, 0)))
                l->textColor_ = color;
            if (auto style =
                    objc::cast<NSParagraphStyle>(text->attributeAt(NSParagraphStyleAttributeName, 0)))
                l->alignment_ = static_cast<long>(style->alignment());
        }
        l->setNeedsLayout();
    }
    static objc::Ref<NSAttributedString> attributedText(objc::Object* self, objc::SEL) {
        UILabel* l = label(self);
        if (l->attributedText_ || !l->text_) return l->attributedText_;
        return NSAttributedString::make(
            l->text_->utf8(),
            NSDictionary::make({{NSString::make(NSFontAttributeName), l->font_},
                                {NSString::make(NSForegroundColorAttributeName), l->textColor_}})
                .get());
    }
    // Attributed text is measured run by run, in each run's font (the label's where it names none), with
    // the line spacing of its first paragraph.
    static CGSize measure(const UILabel* l, double maxWidth) {
        if (!l->attributedText_) return uikit::measureText(l->text(), *l->font_, maxWidth, l->numberOfLines_);
        const auto& text = *l->attributedText_;
        std::u16string units = text::toUtf16(text.string());
        std::vector<objc::Ref<UIFont>> fonts;
        std::vector<uikit::TextRun> runs;
        for (const auto& run : text.runs()) {
            auto font = objc::cast<UIFont>(run.attributes->objectForKey(NSFontAttributeName));
            fonts.push_back(font ? font : l->font_);
            runs.push_back(
                {std::u16string_view(units).substr(run.range.location, run.range.length), *fonts.back()});
        }
        auto style = text.length() > 0
                         ? objc::cast<NSParagraphStyle>(text.attributeAt(NSParagraphStyleAttributeName, 0))
                         : nullptr;
        return uikit::measureRuns(runs, maxWidth, l->numberOfLines_, style ? style->lineSpacing() : 0);
    }
    static void setFont(objc::Object* self, objc::SEL, UIFont* font) {
        // nil brings back the default, as on the platform.
        label(self)->font_ = font ? objc::Ref<UIFont>(font) : UIFont::make(uikit::systemFontFace(0), 17);
        label(self)->setNeedsLayout();
    }
    static CGSize sizeThatFits(objc::Object* self, objc::SEL, CGSize size) {
        UILabel* l = label(self);
        return measure(l, l->numberOfLines_ == 1 ? 0 : size.width);
    }
    static CGSize intrinsicContentSize(objc::Object* self, objc::SEL) { return measure(label(self), 0); }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UILabel> b("UILabel", UIView::staticClass());
        addAccessors<&UILabel::textColor_>(b, "textColor", "setTextColor:");
        addAccessors<&UILabel::alignment_>(b, "textAlignment", "setTextAlignment:");
        addAccessors<&UILabel::numberOfLines_>(b, "numberOfLines", "setNumberOfLines:");
        addAccessors<&UILabel::lineBreakMode_>(b, "lineBreakMode", "setLineBreakMode:");
        addAccessors<&UILabel::adjustsFontSize_>(b, "adjustsFontSizeToFitWidth",
                                                 "setAdjustsFontSizeToFitWidth:");
        addAccessors<&UILabel::minimumScaleFactor_>(b, "minimumScaleFactor", "setMinimumScaleFactor:");
        return b.method("initWithFrame:", initWithFrame)
            .method("text", Accessor<&UILabel::text_>::get)
            .method("setText:", setText)
            .method("attributedText", attributedText)
            .method("setAttributedText:", setAttributedText)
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
