#include "platform/uikit/device.h"

struct UIDeviceMethods {
    static objc::Ref<> currentDevice(objc::Object*, objc::SEL) {
        return objc::Ref<>(UIDevice::currentDevice());
    }
    static long userInterfaceIdiom(objc::Object* self, objc::SEL) {
        return static_cast<UIDevice*>(self)->idiom_;
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIDevice>("UIDevice", objc::rootClass())
            .classMethod("currentDevice", currentDevice)
            .method("userInterfaceIdiom", userInterfaceIdiom)
            .get();
    }
};

objc::Class UIDevice::staticClass() {
    static const objc::Class cls = UIDeviceMethods::define();
    return cls;
}

UIDevice* UIDevice::currentDevice() {
    static UIDevice* const device = [] {
        auto* made = new UIDevice;
        made->setIsa(staticClass());
        return made;  // lives for the process
    }();
    return device;
}
