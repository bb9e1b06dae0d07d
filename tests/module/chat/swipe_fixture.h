#pragma once
// A chat of the stand-in host with the module loaded, its rows dragged and tapped by a finger through the
// application's sendEvent:, on the virtual clock.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/chat_table_view_cell.h"
#include "host/host.h"
#include "host/input_refer_view.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/uikit/testing.h"

namespace swipe_testing {

inline NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

class ChatSwipes : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }

    // Starts the host (lacking `leftOut`), lets `beforeLoad` watch it, loads the module and sets the
    // switches.
    void start(host::LeftOut leftOut = {}, const std::function<void()>& beforeLoad = {}) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        app_ = std::make_unique<host::Host>(std::move(description));
        if (beforeLoad) beforeLoad();
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        defaults().setBool(true, "com.zephyrnook.leftSwipe.enabled");
        defaults().setBool(true, "com.zephyrnook.rightSwipe.enabled");
        defaults().setBool(true, "com.zephyrnook.preventRevoke.enabled");
    }
    void open(const std::string& chat) {
        screen_ = app_->openChat(chat);
        dispatch::advance(0);
        app_->window().layoutIfNeeded();
    }

    UITableView* table() const { return screen_->tableView(); }
    long rows() const { return table()->numberOfSections(); }
    // The message cell of a row on screen, scrolled into view first.
    host::CommonMessageCellView* cellOf(long row) const {
        auto path = NSIndexPath::make(0, row);
        table()->scrollToRow(path);
        app_->window().layoutIfNeeded();
        auto cell = objc::cast<host::ChatTableViewCell>(table()->cellForRow(path));
        return cell ? cell->cellView() : nullptr;
    }
    bool rowOnScreen(long row) const {
        CGRect rect = table()->rectForRow(NSIndexPath::make(0, row));
        double top = table()->contentOffset().y, bottom = top + table()->bounds().size.height;
        return rect.origin.y >= top - 0.5 && rect.origin.y + rect.size.height <= bottom + 0.5;
    }

    // A finger goes down `fromX` points into the row (at its middle height), moves by (dx, dy) and lifts
    // while moving at `velocityX` points per second.
    void drag(host::CommonMessageCellView* cell, double fromX, double dx, double dy, double velocityX) {
        constexpr double step = 1.0 / 60;
        CGPoint start = cell->convertPointToView({fromX, cell->bounds().size.height / 2}, nullptr);
        auto finger = uikit::testing::Finger::down(&app_->window(), start);
        finger.moveTo({start.x + dx / 2, start.y + dy / 2}, step);
        finger.moveTo({start.x + dx - velocityX * step, start.y + dy}, step);
        finger.moveTo({start.x + dx, start.y + dy}, step);
        finger.lift();
    }
    // A swipe in from the bubble's side: rightwards from the row's left part, leftwards from its right part.
    void swipe(host::CommonMessageCellView* cell, bool left) {
        double width = cell->bounds().size.width;
        bool mine = cell->viewModel()->isSender;
        double from = mine ? width - 90 : 90;
        drag(cell, from, left ? -100 : 100, 0, left ? -400 : 400);
    }

    std::string inputText() const { return screen_->inputToolView()->textView()->text(); }
    host::CMessageWrap* replyingTo() const { return screen_->inputToolView()->replyingMessage(); }

    std::unique_ptr<host::Host> app_;
    objc::Ref<host::BaseMsgContentViewController> screen_;
};

}  // namespace swipe_testing
