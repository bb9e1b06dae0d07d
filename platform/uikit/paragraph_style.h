#pragma once
// Paragraph styles: the alignment of a paragraph's lines and the extra room between them. The mutable
// subclass sets them; styles with the same values are equal.
#include "platform/objc/runtime.h"
#include "platform/uikit/text_alignment.h"

class NSParagraphStyle : public objc::Object {
public:
    static objc::Class staticClass();
    // Natural alignment, no line spacing.
    static objc::Ref<NSParagraphStyle> defaultParagraphStyle();

    NSTextAlignment alignment() const {
        return static_cast<NSTextAlignment>(objc::send<long>(this, "alignment"));
    }
    double lineSpacing() const { return objc::send<double>(this, "lineSpacing"); }

protected:
    friend struct NSParagraphStyleMethods;
    long alignment_ = static_cast<long>(NSTextAlignment::natural);
    double lineSpacing_ = 0;
};

class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableParagraphStyle> make();

    void setAlignment(NSTextAlignment a) { objc::send<void>(this, "setAlignment:", static_cast<long>(a)); }
    void setLineSpacing(double spacing) { objc::send<void>(this, "setLineSpacing:", spacing); }
};
