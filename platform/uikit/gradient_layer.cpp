#include "platform/uikit/gradient_layer.h"

#include "platform/uikit/accessor.h"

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
}  // namespace
