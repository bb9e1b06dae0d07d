#pragma once
// The file tools' screens in a window of their own, in a sandbox home of the test's, on the virtual clock.
#include <chrono>
#include <string>
#include <thread>

#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/files/sandbox_home.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "tests/platform/files/scratch_folder.h"

namespace zn::testing {

class ScreensTest : public files::testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        dispatch::useVirtualClock();
        ASSERT_TRUE(files::setHome(at("home")));
    }

    void show(UIViewController* root) {
        navigation_ = UINavigationController::make(root);
        window_ = uikit::testing::showInWindow(navigation_.get());
    }

    // "title / message" of the alert on top, or "none".
    static std::string shownAlert() {
        auto alert = uikit::testing::topAlert();
        return alert ? alert->title() + " / " + alert->message() : "none";
    }
    static std::vector<std::string> alertActions() {
        std::vector<std::string> titles;
        if (auto alert = uikit::testing::topAlert())
            for (const auto& action : alert->actions()) titles.push_back(action->title());
        return titles;
    }

    // Background work ends on the main queue: run that queue until `done`, never for a fixed time.
    template <class Done>
    static bool eventually(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (dispatch::drainMainQueue(); !done(); dispatch::drainMainQueue()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    objc::Ref<UINavigationController> navigation_;
    objc::Ref<UIWindow> window_;
};

}  // namespace zn::testing
