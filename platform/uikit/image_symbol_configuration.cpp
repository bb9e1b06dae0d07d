#include "platform/uikit/image_symbol_configuration.h"

struct UIImageSymbolConfigurationMethods {
    using Configuration = UIImageSymbolConfiguration;

    static objc::Ref<> configurationWithPointSizeWeight(objc::Object*, objc::SEL, double pointSize,
                                                        long weight) {
        return Configuration::make(pointSize, static_cast<UIImageSymbolWeight>(weight));
    }
    static double pointSize(objc::Object* self, objc::SEL) {
        return static_cast<Configuration*>(self)->pointSize_;
    }
    static long weight(objc::Object* self, objc::SEL) {
        return static_cast<long>(static_cast<Configuration*>(self)->weight_);
    }

    static objc::Class define() {
        return objc::ClassBuilder<Configuration>("UIImageSymbolConfiguration", objc::rootClass())
            .classMethod("configurationWithPointSize:weight:", configurationWithPointSizeWeight)
            .method("pointSize", pointSize)
            .method("weight", weight)
            .get();
    }
};

objc::Class UIImageSymbolConfiguration::staticClass() {
    static const objc::Class cls = UIImageSymbolConfigurationMethods::define();
    return cls;
}

objc::Ref<UIImageSymbolConfiguration> UIImageSymbolConfiguration::make(double pointSize,
                                                                       UIImageSymbolWeight weight) {
    auto made = objc::cast<UIImageSymbolConfiguration>(staticClass()->createInstance());
    made->pointSize_ = pointSize;
    made->weight_ = weight;
    return made;
}

namespace {
// Callers find the class by name before anything here has made one.
[[maybe_unused]] const objc::Class registered = UIImageSymbolConfiguration::staticClass();
}  // namespace
