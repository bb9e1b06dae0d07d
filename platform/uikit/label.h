#pragma once
// Labels: text in a font and colour, or attributed text with its own runs, measured by the documented
// text metric.
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/font.h"
#include "platform/uikit/text_alignment.h"
#include "platform/uikit/view.h"

class UILabel : public UIView {
public:
    static objc::Class staticClass();
    static objc::Ref<UILabel> make(std::string_view text = {}, CGRect frame = {});

    std::string text() const;  // empty for nil
    void setText(std::string_view text);
    // Setting it sets the text, and the font, colour and alignment its first unit carries; setting plain
    // text drops it. Read back without one, it is the text in the label's font and colour.
    objc::Ref<NSAttributedString> attributedText() const {
        return objc::send<objc::Ref<NSAttributedString>>(this, "attributedText");
    }
    void setAttributedText(NSAttributedString* text) {
        objc::send<void(objc::id)>(this, "setAttributedText:", text);
    }
    objc::Ref<UIFont> font() const { return objc::send<objc::Ref<UIFont>>(this, "font"); }
    void setFont(UIFont* font) { objc::send<void(objc::id)>(this, "setFont:", font); }
    objc::Ref<UIColor> textColor() const { return objc::send<objc::Ref<UIColor>>(this, "textColor"); }
    void setTextColor(UIColor* color) { objc::send<void(objc::id)>(this, "setTextColor:", color); }
    NSTextAlignment textAlignment() const {
        return static_cast<NSTextAlignment>(objc::send<long>(this, "textAlignment"));
    }
    void setTextAlignment(NSTextAlignment a) {
        objc::send<void>(this, "setTextAlignment:", static_cast<long>(a));
    }
    long numberOfLines() const { return objc::send<long>(this, "numberOfLines"); }
    void setNumberOfLines(long n) { objc::send<void>(this, "setNumberOfLines:", n); }
    NSLineBreakMode lineBreakMode() const {
        return static_cast<NSLineBreakMode>(objc::send<long>(this, "lineBreakMode"));
    }
    void setLineBreakMode(NSLineBreakMode mode) {
        objc::send<void>(this, "setLineBreakMode:", static_cast<long>(mode));
    }
    // Shrink-to-fit: the text may be drawn smaller, down to minimumScaleFactor of its font, to fit the width.
    bool adjustsFontSizeToFitWidth() const { return objc::send<bool>(this, "adjustsFontSizeToFitWidth"); }
    void setAdjustsFontSizeToFitWidth(bool on) {
        objc::send<void>(this, "setAdjustsFontSizeToFitWidth:", on);
    }
    double minimumScaleFactor() const { return objc::send<double>(this, "minimumScaleFactor"); }
    void setMinimumScaleFactor(double scale) { objc::send<void>(this, "setMinimumScaleFactor:", scale); }

private:
    friend struct UILabelMethods;
    objc::Ref<NSString> text_;
    objc::Ref<NSAttributedString> attributedText_;
    objc::Ref<UIFont> font_;
    objc::Ref<UIColor> textColor_;
    long alignment_ = static_cast<long>(NSTextAlignment::natural);
    long numberOfLines_ = 1;
    long lineBreakMode_ = static_cast<long>(NSLineBreakMode::byTruncatingTail);
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
};
