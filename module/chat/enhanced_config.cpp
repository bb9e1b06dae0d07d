#include "module/chat/enhanced_config.h"

#include "module/core/config/derived_from_defaults.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace zn::enhanced_config {
namespace {

constexpr const char* kPreciseTime = "preciseTimeEnabled";
constexpr const char* kPreciseTimeFormat = "preciseTimeFormat";

// What the hooks read of the stored dictionary, for every cell they write.
struct Stored {
    bool preciseTime = false;
    objc::Ref<NSString> format;  // the one string every cell's formatter shares
};

Stored readStored() {
    Stored read;
    auto stored = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kSettingsKey);
    if (stored) read.preciseTime = boolValueOf(stored->objectForKey(kPreciseTime).get());
    auto* pattern = stored ? objc::cast<NSString>(stored->objectForKey(kPreciseTimeFormat).get()) : nullptr;
    read.format = NSString::make(pattern && !pattern->utf8().empty() ? pattern->utf8() : kDefaultTimeFormat);
    return read;
}

const Stored& stored() {
    return derivedFromDefaults<readStored>();
}

void setEntry(const char* key, objc::Object* value) {
    auto stored = settings();
    stored->setObject(value, NSString::make(key).get());
    saveSettings(stored.get());
}

// ---- the class methods

objc::Ref<> settingsMethod(objc::Object*, objc::SEL) {
    return settings();
}
void saveSettingsMethod(objc::Object*, objc::SEL, objc::Object* dictionary) {
    if (auto* d = objc::cast<NSDictionary>(dictionary)) saveSettings(d);
}
bool preciseTimeMethod(objc::Object*, objc::SEL) {
    return preciseTime();
}
void setPreciseTimeMethod(objc::Object*, objc::SEL, bool on) {
    setPreciseTime(on);
}
objc::Ref<NSString> preciseTimeFormatMethod(objc::Object*, objc::SEL) {
    return objc::Ref<NSString>(preciseTimeFormat());
}
void setPreciseTimeFormatMethod(objc::Object*, objc::SEL, objc::Object* pattern) {
    setPreciseTimeFormat(stringValue(pattern).value_or(""));
}

}  // namespace

objc::Ref<NSMutableDictionary> settings() {
    auto stored = NSUserDefaults::standardUserDefaults()->dictionaryForKey(kSettingsKey);
    return NSMutableDictionary::make(stored ? stored->entries() : std::vector<NSDictionary::Entry>{});
}

void saveSettings(const NSDictionary* dictionary) {
    NSUserDefaults::standardUserDefaults()->setObject(const_cast<NSDictionary*>(dictionary), kSettingsKey);
}

bool preciseTime() {
    return stored().preciseTime;
}

void setPreciseTime(bool on) {
    setEntry(kPreciseTime, NSNumber::boolean(on).get());
}

NSString* preciseTimeFormat() {
    return stored().format.get();
}

void setPreciseTimeFormat(std::string_view pattern) {
    if (!pattern.empty()) setEntry(kPreciseTimeFormat, NSString::make(pattern).get());
}

objc::Class runtimeClass() {
    static const objc::Class cls = [] {
        if (objc::Class existing = objc::getClass("WBEnhancedConfig")) return existing;
        return objc::ClassBuilder<objc::Object>("WBEnhancedConfig", objc::rootClass())
            .classMethod("_settings", settingsMethod)
            .classMethod("_saveSettings:", saveSettingsMethod)
            .classMethod("preciseTime", preciseTimeMethod)
            .classMethod("setPreciseTime:", setPreciseTimeMethod)
            .classMethod("preciseTimeFormat", preciseTimeFormatMethod)
            .classMethod("setPreciseTimeFormat:", setPreciseTimeFormatMethod)
            .get();
    }();
    return cls;
}

}  // namespace zn::enhanced_config
