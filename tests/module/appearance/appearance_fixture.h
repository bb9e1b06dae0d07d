#pragma once
// The stand-in host with the module loaded, on the virtual clock, with settings written as the pages write
// them; a host may lack pieces.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"

namespace appearance_testing {

class HostWithModule : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    // Starts the host and loads the module; `settle` lets the delayed installer run.
    void start(host::LeftOut leftOut = {}, std::string version = "8.0.56", bool settle = true) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        description.version = std::move(version);
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        if (settle) dispatch::advance(1.0);
    }

    static void set(const char* key, bool on) { NSUserDefaults::standardUserDefaults()->setBool(on, key); }
    static void setFloat(const char* key, float value) {
        NSUserDefaults::standardUserDefaults()->setFloat(value, key);
    }

    // The ways a setting reaches what the module reads: the store's own setter, the module's exported
    // config manager through the runtime, and the registration domain with no stored value over it.
    enum class Writer { store, configManager, registration };
    static constexpr Writer kWriters[] = {Writer::store, Writer::configManager, Writer::registration};
    static void write(Writer writer, const char* key, objc::Object* value) {
        NSUserDefaults& store = *NSUserDefaults::standardUserDefaults();
        switch (writer) {
            case Writer::store:
                return store.setObject(value, key);
            case Writer::configManager: {
                auto manager = objc::send<objc::Ref<>>(objc::getClass("ZNConfigManager"), "sharedManager");
                return objc::send<void(objc::id, objc::id)>(manager.get(), "setObject:forKey:", value,
                                                            NSString::make(key).get());
            }
            case Writer::registration:
                store.removeObjectForKey(key);
                return store.registerDefaults(
                    NSDictionary::make({{NSString::make(key), objc::Ref<>(value)}}).get());
        }
    }

    std::unique_ptr<host::Host> app_;
};

}  // namespace appearance_testing
