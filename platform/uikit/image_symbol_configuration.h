#pragma once
// How a symbol image is drawn: its point size and the weight of its strokes.
#include "platform/objc/runtime.h"

enum class UIImageSymbolWeight : long {
    unspecified = 0,
    ultraLight,
    thin,
    light,
    regular,
    medium,
    semibold,
    bold,
    heavy,
    black
};

class UIImageSymbolConfiguration : public objc::Object {
public:
    static objc::Class staticClass();
    // configurationWithPointSize:weight:
    static objc::Ref<UIImageSymbolConfiguration> make(
        double pointSize, UIImageSymbolWeight weight = UIImageSymbolWeight::unspecified);

    double pointSize() const { return pointSize_; }
    UIImageSymbolWeight weight() const { return weight_; }

private:
    friend struct UIImageSymbolConfigurationMethods;
    double pointSize_ = 0;  // 0: the text's own size
    UIImageSymbolWeight weight_ = UIImageSymbolWeight::unspecified;
};
