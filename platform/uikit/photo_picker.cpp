#include "platform/uikit/photo_picker.h"

#include "platform/uikit/accessor.h"
#include "platform/uikit/delegate_message.h"

struct PHPickerConfigurationMethods {
    static objc::Class define() {
        objc::ClassBuilder<PHPickerConfiguration> b("PHPickerConfiguration", objc::rootClass());
        uikit::addAccessors<&PHPickerConfiguration::selectionLimit_>(b, "selectionLimit",
                                                                     "setSelectionLimit:");
        return b.get();
    }
};

objc::Class PHPickerConfiguration::staticClass() {
    static const objc::Class cls = PHPickerConfigurationMethods::define();
    return cls;
}

objc::Ref<PHPickerConfiguration> PHPickerConfiguration::make() {
    return objc::cast<PHPickerConfiguration>(staticClass()->createInstance());
}

struct PHPickerViewControllerMethods {
    static PHPickerViewController* picker(objc::Object* self) {
        return static_cast<PHPickerViewController*>(self);
    }

    static objc::Ref<> initWithConfiguration(objc::Object* self, objc::SEL,
                                             PHPickerConfiguration* configuration) {
        auto me = objc::send<objc::Ref<>>(self, "init");
        auto copy = PHPickerConfiguration::make();
        if (configuration) copy->setSelectionLimit(configuration->selectionLimit());
        picker(self)->configuration_ = copy;
        return me;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return picker(self)->delegate_.lock(); }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* d) { picker(self)->delegate_ = d; }

    static objc::Class define() {
        return objc::ClassBuilder<PHPickerViewController>("PHPickerViewController",
                                                          UIViewController::staticClass())
            .method("initWithConfiguration:", initWithConfiguration)
            .method("configuration", uikit::Accessor<&PHPickerViewController::configuration_>::get)
            .method("delegate", delegate)
            .method("setDelegate:", setDelegate)
            .get();
    }
};

objc::Class PHPickerViewController::staticClass() {
    static const objc::Class cls = PHPickerViewControllerMethods::define();
    return cls;
}

objc::Ref<PHPickerViewController> PHPickerViewController::make(PHPickerConfiguration* configuration) {
    auto picker = staticClass()->createInstance();
    return objc::cast<PHPickerViewController>(
        objc::send<objc::Ref<>(objc::id)>(picker.get(), "initWithConfiguration:", configuration));
}

void PHPickerViewController::finishPicking(NSArray* images) {
    auto chosen = images ? objc::Ref<NSArray>(images) : NSArray::make();
    uikit::tellDelegate(delegate().get(), this,
                        "picker:didFinishPicking:", static_cast<objc::Object*>(chosen.get()));
}

namespace {
[[maybe_unused]] const objc::Class registered = PHPickerViewController::staticClass();
}  // namespace
