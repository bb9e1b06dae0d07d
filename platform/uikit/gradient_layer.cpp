#include "platform/uikit/gradient_layer.h"

#include "platform/foundation/nsarray.h"
#include "platform/uikit/layer_animation.h"

objc::Class CAGradientLayer::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CAGradientLayer>("CAGradientLayer", CALayer::staticClass()).get();
    return cls;
}

objc::Ref<CAGradientLayer> CAGradientLayer::make() {
    return objc::cast<CAGradientLayer>(staticClass()->createInstance());
}

namespace {
objc::Ref<NSArray> asArray(const std::vector<objc::Ref<UIColor>>& colors) {
    return NSArray::make(std::vector<objc::Ref<>>(colors.begin(), colors.end()));
}
}  // namespace

void CAGradientLayer::animateColors(std::vector<objc::Ref<UIColor>> colors, double duration,
                                    std::string timing) {
    auto animation = CABasicAnimation::make("colors");
    animation->setFromValue(asArray(colors_));
    animation->setToValue(asArray(colors));
    animation->setDuration(duration);
    timing_ = std::move(timing);
    colors_ = std::move(colors);
    addAnimation(animation, "colors");
}
