#include "platform/uikit/gradient_layer.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/layer_animation.h"

struct CAGradientLayerMethods {
    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<CAGradientLayer> b("CAGradientLayer", CALayer::staticClass());
        addAccessors<&CAGradientLayer::colors_>(b, "colors", "setColors:");
        addAccessors<&CAGradientLayer::locations_>(b, "locations", "setLocations:");
        addAccessors<&CAGradientLayer::startPoint_>(b, "startPoint", "setStartPoint:");
        addAccessors<&CAGradientLayer::endPoint_>(b, "endPoint", "setEndPoint:");
        return b.get();
    }
};

objc::Class CAGradientLayer::staticClass() {
    static const objc::Class cls = CAGradientLayerMethods::define();
    return cls;
}

objc::Ref<CAGradientLayer> CAGradientLayer::make() {
    return objc::cast<CAGradientLayer>(staticClass()->createInstance());
}

namespace {

// The class exists from load on, as the platform's does.
[[maybe_unused]] const objc::Class registered = CAGradientLayer::staticClass();

objc::Ref<NSArray> asArray(const std::vector<objc::Ref<UIColor>>& colors) {
    return NSArray::make(std::vector<objc::Ref<>>(colors.begin(), colors.end()));
}

}  // namespace

std::vector<objc::Ref<UIColor>> CAGradientLayer::colors() const {
    std::vector<objc::Ref<UIColor>> colors;
    if (auto array = objc::send<objc::Ref<NSArray>>(this, "colors"))
        for (const auto& item : array->items())
            if (auto color = objc::cast<UIColor>(item)) colors.push_back(std::move(color));
    return colors;
}

void CAGradientLayer::setColors(const std::vector<objc::Ref<UIColor>>& colors) {
    objc::send<void(objc::id)>(this, "setColors:", asArray(colors).get());
}

void CAGradientLayer::animateColors(const std::vector<objc::Ref<UIColor>>& colors, double duration,
                                    std::string timing) {
    auto animation = CABasicAnimation::make("colors");
    animation->setFromValue(asArray(this->colors()));
    animation->setToValue(asArray(colors));
    animation->setDuration(duration);
    timing_ = std::move(timing);
    setColors(colors);
    addAnimation(animation, "colors");
}
