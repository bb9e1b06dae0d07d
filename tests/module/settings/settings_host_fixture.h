#pragma once
// The module loaded into the stand-in host, with its settings pages reached through the runtime as the host
// would reach them, and their items read and acted on as the card cells act on them.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"

namespace settings_host {

inline NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

class SettingsHost : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    void start(host::Description description = host::standardDescription()) {
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
    }
    void start(host::LeftOut leftOut) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        start(std::move(description));
    }

    // A page of the module by class name, pushed onto the app's screens.
    objc::Ref<UIViewController> push(const char* className) {
        objc::Class cls = objc::getClass(className);
        EXPECT_NE(cls, nullptr) << className;
        if (!cls) return nullptr;
        auto page = objc::cast<UIViewController>(objc::send<objc::Ref<>>(cls->createInstance(), "init"));
        app_->navigation().push(page.get(), false);
        app_->window().layoutIfNeeded();
        return page;
    }
    UIViewController* top() { return app_->navigation().topViewController().get(); }
    // The screen in front: a presented one over the app's tabs, else the chats tab's top screen.
    UIViewController* front() {
        if (auto* shown = objc::cast<UINavigationController>(
                app_->window().rootViewController()->presentedViewController().get()))
            return shown->topViewController().get();
        return top();
    }
    // The screen in front closed as a person closes it: a presented one dismissed, a pushed one popped.
    void closeFront() {
        if (auto root = app_->window().rootViewController(); root->presentedViewController())
            root->dismiss(false);
        else
            app_->navigation().pop(false);
    }

    static std::string text(objc::Object* page) {
        return stringValue(objc::send<objc::Ref<>>(page, "zn_pageText")).value_or("");
    }
    // The page's rows as "title|detail" (detail items, action items) or "title|on"/"title|off" (switches).
    static std::vector<objc::Ref<>> items(objc::Object* page) {
        std::vector<objc::Ref<>> all;
        auto sections = objc::cast<NSArray>(objc::send<objc::Ref<>>(page, "sections"));
        for (const auto& section : sections ? sections->items() : std::vector<objc::Ref<>>{})
            if (auto list = objc::cast<NSArray>(objc::send<objc::Ref<>>(section.get(), "items")))
                for (const auto& item : list->items()) all.push_back(item);
        return all;
    }
    static std::string titleOf(objc::Object* item) {
        return stringValue(objc::send<objc::Ref<>>(item, "title")).value_or("");
    }
    static objc::Ref<> item(objc::Object* page, std::string_view title) {
        for (const auto& found : items(page))
            if (titleOf(found.get()) == title) return found;
        return nullptr;
    }
    static bool shows(objc::Object* page, std::string_view title) { return item(page, title) != nullptr; }
    static std::string detail(objc::Object* page, std::string_view title) {
        auto found = item(page, title);
        EXPECT_NE(found, nullptr) << title;
        return found ? stringValue(objc::send<objc::Ref<>>(found.get(), "detail")).value_or("") : "";
    }
    static bool switchState(objc::Object* page, std::string_view title) {
        auto found = item(page, title);
        EXPECT_NE(found, nullptr) << title;
        return found && objc::send<bool>(found.get(), "switchValue");
    }
    // What the card's cell does when the row's switch is flipped.
    static void flip(objc::Object* page, std::string_view title, bool on) {
        auto found = item(page, title);
        ASSERT_NE(found, nullptr) << title;
        objc::send<void(bool)>(found.get(), "setSwitchValue:", on);
        invokeBlock(objc::send<objc::Ref<>>(found.get(), "switchValueChanged").get(), on);
        defaults().synchronize();
    }
    // What a tap on the row does.
    static void tapRow(objc::Object* page, std::string_view title) {
        auto found = item(page, title);
        ASSERT_NE(found, nullptr) << title;
        objc::send<void>(found.get(), "performAction");
    }

    std::unique_ptr<host::Host> app_;
};

}  // namespace settings_host
