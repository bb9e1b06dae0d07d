#pragma once
// WMMConfig: message merge's own settings, held in memory. Only this object reads or writes their keys; the
// hooks read the values it holds, the settings page changes and saves them.
#include <cstdint>

#include "module/chat/merge_logic.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

class WMMConfig : public objc::Object {
public:
    static objc::Class staticClass();
    // Made once: the defaults registered, then every key read.
    static WMMConfig& shared();

    static objc::Ref<NSDictionary> defaultValues();
    void registerDefaults() { objc::send<void>(this, "registerDefaults"); }
    void reload() { objc::send<void>(this, "reload"); }
    void save() { objc::send<void>(this, "save"); }
    void resetToDefaults() { objc::send<void>(this, "resetToDefaults"); }

    const zn::merge::Settings& settings() const { return settings_; }
    void setSettings(const zn::merge::Settings& s);
    // Moves on with every change, so what was worked out from earlier values can tell it is stale.
    std::uint64_t generation() const { return generation_; }

private:
    friend struct WMMConfigMethods;
    zn::merge::Settings settings_;
    std::uint64_t generation_ = 0;
};
