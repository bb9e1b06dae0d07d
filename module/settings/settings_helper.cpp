#include "module/settings/settings_helper.h"

#include "module/core/config/runtime_arguments.h"
#include "platform/defaults/user_defaults.h"

using objc::Object;
using objc::SEL;

namespace {

NSUserDefaults* store() {
    return NSUserDefaults::standardUserDefaults();
}

// A value the store refuses (not a property list) changes nothing and raises nothing.
void write(Object* value, const NSString* key) {
    if (value && !objc::cast<NSNull>(value))
        objc::guard([&] { store()->setObject(value, key->utf8()); });
    else
        store()->removeObjectForKey(key->utf8());
}

}  // namespace

struct CSSettingsHelperMethods {
    static void saveValue(Object*, SEL, Object* value, Object* key) {
        if (auto* name = objc::cast<NSString>(key)) write(value, name);
    }
    // An argument of the wrong kind changes nothing and saves nothing (runtime_arguments.h).
    static void saveValueAndSync(Object* cls, SEL cmd, Object* value, Object* key) {
        if (!zn::argumentAs<NSString>(key)) return;
        saveValue(cls, cmd, value, key);
        store()->synchronize();
    }
    static void saveSettings(Object*, SEL, Object* settings) {
        auto* entries = objc::cast<NSDictionary>(settings);
        if (!entries) return;
        for (const auto& [key, value] : entries->entries())
            if (auto* name = objc::cast<NSString>(key.get())) write(value.get(), name);
    }
    static void saveSettingsAndSync(Object* cls, SEL cmd, Object* settings) {
        if (!zn::argumentAs<NSDictionary>(settings)) return;
        saveSettings(cls, cmd, settings);
        store()->synchronize();
    }

    static objc::Class define() {
        return objc::ClassBuilder<CSSettingsHelper>("CSSettingsHelper", objc::rootClass())
            .classMethod("saveValue:forKey:", saveValue)
            .classMethod("saveValueAndSync:forKey:", saveValueAndSync)
            .classMethod("saveSettings:", saveSettings)
            .classMethod("saveSettingsAndSync:", saveSettingsAndSync)
            .get();
    }
};

objc::Class CSSettingsHelper::staticClass() {
    static const objc::Class cls = CSSettingsHelperMethods::define();
    return cls;
}

void CSSettingsHelper::saveValue(Object* value, NSString* key, bool sync) {
    objc::send<void(objc::id, objc::id)>(staticClass(),
                                         sync ? "saveValueAndSync:forKey:" : "saveValue:forKey:", value, key);
}

void CSSettingsHelper::saveSettings(NSDictionary* settings, bool sync) {
    objc::send<void(objc::id)>(staticClass(), sync ? "saveSettingsAndSync:" : "saveSettings:", settings);
}

namespace {
[[maybe_unused]] const objc::Class registered = CSSettingsHelper::staticClass();
}  // namespace
