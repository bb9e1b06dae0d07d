// The module's settings panel as a person reaches it: the host's settings screen (the "我" tab's "设置"), the
// chat input toolbar's action list and the drawer; the screens printed as they show, pages scrolled to a row,
// and the account page seen while it reads the app's signing profile and once it has.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "host/actions_list.h"
#include "host/settings_screen.h"
#include "host/theme_box.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_screen.h"
#include "sim/snapshots.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

void settle() {
    dispatch::advance(0);
}

UITableView* firstTable(UIView* view) {
    if (auto* table = objc::cast<UITableView>(view)) return table;
    for (const auto& sub : view->subviews())
        if (auto* found = firstTable(sub.get())) return found;
    return nullptr;
}

// The screen on top, without the navigation controller around it.
objc::Ref<UIViewController> frontScreen() {
    auto top = uikit::testing::topController();
    if (auto* tabs = objc::cast<UITabBarController>(top.get())) top = tabs->selectedViewController();
    if (auto* navigation = objc::cast<UINavigationController>(top.get()))
        return navigation->topViewController();
    return top;
}

// "screen": the screen on top as a person reads it; a settings page of the module card by card.
void printScreen(Phone& phone) {
    auto screen = frontScreen();
    if (!screen) throw std::runtime_error("no screen shows");
    if (objc::respondsToSelector(screen.get(), objc::sel("zn_pageText"))) {
        printModulePage(screen.get());
    } else {
        say(Source::device, "screen " + screen->title());
        if (UITableView* table = firstTable(screen->view().get())) printTableRows(table);
    }
    writeScreenPicture(phone.app().window(), objc::className(screen.get()));
}
void screenStep(Phone& phone, const StepArgs&) {
    printScreen(phone);
}

// "settings": the "我" tab opened and its "设置" row tapped: the host's settings screen shows.
void openSettings(Phone& phone, const StepArgs&) {
    phone.app().window().makeKeyAndVisible();
    phone.app().openMe();
    phone.app().window().layoutIfNeeded();
    say(Source::device, "我 → 设置");
    uikit::testing::tapText("设置");
    settle();
    if (!objc::cast<host::NewSettingViewController>(frontScreen().get()))
        throw std::runtime_error("this app has no settings screen");
    printScreen(phone);
}

// "actions": the open chat's input toolbar action list.
void openActions(Phone& phone, const StepArgs&) {
    auto& screen = openScreen();
    if (!screen) throw std::runtime_error("no chat is open");
    auto list = host::MYActionsViewController::showFor(screen->inputToolView());
    if (!list) throw std::runtime_error("this app has no toolbar action list");
    settle();
    say(Source::device, "the input toolbar's action list:");
    printScreen(phone);
}

// "drawer": the side drawer over the screen on top.
void openDrawer(Phone& phone, const StepArgs&) {
    auto drawer = host::ThemeBoxDrawerActionViewController::showFrom(uikit::testing::topController().get());
    if (!drawer) throw std::runtime_error("this app has no drawer");
    settle();
    printScreen(phone);
}

// "scroll TEXT": the page showing scrolls, card by card, until TEXT shows.
void scrollTo(Phone&, const StepArgs& a) {
    const std::string text = joinedWords(a, 0);
    auto screen = frontScreen();
    UITableView* table = screen ? firstTable(screen->view().get()) : nullptr;
    if (!table) throw std::runtime_error("nothing to scroll");
    for (long s = 0; s < table->numberOfSections(); ++s) {
        if (table->numberOfRowsInSection(s) == 0) continue;
        table->scrollToRow(NSIndexPath::make(0, s).get());
        table->layoutIfNeeded();
        if (uikit::testing::viewShowing(text)) return;
    }
    throw std::runtime_error("\"" + text + "\" does not show however far the page scrolls");
}

// "row TITLE": taps the row titled TITLE of the app's table showing. The app's plain cells leave their labels
// unlaid, so `tap` cannot find them by their text yet.
void tapTableRow(Phone&, const StepArgs& a) {
    const std::string title = joinedWords(a, 0);
    auto screen = frontScreen();
    UITableView* table = screen ? firstTable(screen->view().get()) : nullptr;
    if (!table) throw std::runtime_error("no table shows");
    for (long s = 0; s < table->numberOfSections(); ++s)
        for (long r = 0; r < table->numberOfRowsInSection(s); ++r) {
            auto cell = objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
                table->dataSource(), "tableView:cellForRowAtIndexPath:", table,
                NSIndexPath::make(r, s).get());
            if (cell->textLabel()->text() != title) continue;
            uikit::testing::tapRow(table, r, s);
            settle();
            return;
        }
    throw std::runtime_error("no row titled \"" + title + "\" shows");
}

// "signing": taps "账号信息" on the panel; the account page prints as it opens, its signing rows loading, and
// again once the app's signing profile has been read (off the main thread).
void openAccountPage(Phone& phone, const StepArgs&) {
    uikit::testing::tapText("账号信息");
    printScreen(phone);
    auto page = frontScreen();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto loading = [&] {
        return stringValue(objc::send<objc::Ref<>>(page.get(), "zn_pageText"))
                   .value_or("")
                   .find("加载中...") != std::string::npos;
    };
    while (loading()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the profile was never read");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        dispatch::drainMainQueue();
    }
    say(Source::module, "the signing profile has been read:");
    printScreen(phone);
}

void openPanel(Phone& phone) {
    objc::Class cls = objc::getClass("ZephyrnookMainViewController");
    if (!cls) throw std::runtime_error("the module has no ZephyrnookMainViewController");
    auto panel = objc::cast<UIViewController>(objc::send<objc::Ref<>>(cls->createInstance(), "init"));
    phone.app().navigation().push(panel.get(), true);
    settle();
    printScreen(phone);
}

const StepRegistration settingsPanelSteps{
    {"settings", {0, false, openSettings}}, {"actions", {0, false, openActions}},
    {"drawer", {0, false, openDrawer}},     {"screen", {0, false, screenStep}},
    {"scroll", {1, true, scrollTo}},        {"signing", {0, false, openAccountPage}},
    {"row", {1, true, tapTableRow}},
};
const PageRegistration panelPage{"panel", openPanel};

}  // namespace
}  // namespace sim
