#pragma once
// A chat screen of the stand-in host with the module loaded and the gesture switches set, on the virtual
// clock; the indicator read off the screen as a person reads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/uikit/label.h"
#include "platform/uikit/testing.h"

namespace gesture_testing {

inline constexpr const char* kStashSwitch = "com.zephyrnook.inputTextSwipe.enabled";
inline constexpr const char* kScreenshotSwitch = "com.zephyrnook.tripleTapScreenshot.enabled";

class ChatGestures : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    void start(bool stash = true, bool screenshot = true) {
        app_ = std::make_unique<host::Host>(host::standardDescription());
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        NSUserDefaults::standardUserDefaults()->setBool(stash, kStashSwitch);
        NSUserDefaults::standardUserDefaults()->setBool(screenshot, kScreenshotSwitch);
        screen_ = app_->openChat("wxid_chen02");
        dispatch::advance(0);
    }

    host::MMGrowTextView* inputBox() const { return screen_->inputToolView()->textView(); }
    UIWindow* window() const { return &app_->window(); }

    // The text of the indicator on the chat screen, nothing while none shows.
    std::optional<std::string> indicator() const {
        for (const auto& sub : screen_->view()->subviews()) {
            if (sub->subviews().size() != 1 || sub->alpha() == 0) continue;
            if (auto* label = objc::cast<UILabel>(sub->subviews()[0].get());
                label && label->text().starts_with("提示："))
                return label->text();
        }
        return std::nullopt;
    }
    UIView* indicatorView() const {
        for (const auto& sub : screen_->view()->subviews())
            if (sub->subviews().size() == 1 && objc::cast<UILabel>(sub->subviews()[0].get()) &&
                objc::cast<UILabel>(sub->subviews()[0].get())->text().starts_with("提示："))
                return sub.get();
        return nullptr;
    }

    void swipeInputBox(UISwipeGestureRecognizerDirection direction) {
        uikit::testing::swipe(inputBox(), direction);
    }

    std::unique_ptr<host::Host> app_;
    objc::Ref<host::BaseMsgContentViewController> screen_;
};

}  // namespace gesture_testing
