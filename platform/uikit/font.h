#pragma once
// Fonts: a face of the process font registry at a point size.
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"
#include "platform/uikit/font_registry.h"

// The platform's weight scale.
inline constexpr double UIFontWeightUltraLight = -0.8;
inline constexpr double UIFontWeightThin = -0.6;
inline constexpr double UIFontWeightLight = -0.4;
inline constexpr double UIFontWeightRegular = 0;
inline constexpr double UIFontWeightMedium = 0.23;
inline constexpr double UIFontWeightSemibold = 0.3;
inline constexpr double UIFontWeightBold = 0.4;
inline constexpr double UIFontWeightHeavy = 0.56;
inline constexpr double UIFontWeightBlack = 0.62;

class UIFont : public objc::Object {
public:
    static objc::Class staticClass();

    // Each sends the class method of the same name, so hooks on them see every request.
    static objc::Ref<UIFont> systemFont(double size);                 // systemFontOfSize:
    static objc::Ref<UIFont> boldSystemFont(double size);             // boldSystemFontOfSize:
    static objc::Ref<UIFont> systemFont(double size, double weight);  // systemFontOfSize:weight:
    static objc::Ref<UIFont> named(
        std::string_view name,
        double size);  // fontWithName:size: by PostScript or family name, nil when unknown

    // The font for a face, bypassing the class methods; what they answer with.
    static objc::Ref<UIFont> make(uikit::FontFace face, double size);

    const std::string& fontName() const { return face_.name; }
    const std::string& familyName() const { return face_.family; }
    double pointSize() const { return size_; }
    double weight() const { return face_.weight; }
    bool isBold() const { return face_.weight >= UIFontWeightSemibold; }
    // Line height of the documented text metric (see text_metrics.h).
    double lineHeight() const;
    objc::Ref<UIFont> withSize(double size) const;  // fontWithSize:

private:
    UIFont(uikit::FontFace face, double size) : face_(std::move(face)), size_(size) {}
    uikit::FontFace face_;
    double size_;
};
