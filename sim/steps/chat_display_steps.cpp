// The chat display features' pages and the "我" tab: "消息合并", "信息时间" and "头像设置" opened on the
// chats tab as the main panel will open them, and the profile page with its head image.
#include <sstream>
#include <stdexcept>

#include "host/me_page.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/slider.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/view_tree.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

std::string titleOf(UIViewController* page, const char* selector, long section) {
    auto text = objc::send<objc::Ref<>(objc::id, long)>(page, selector, nullptr, section);
    return stringValue(text.get()).value_or("");
}

// A plain grouped page: each section's header, its rows as a person reads them, its footer.
std::string describeGroupedPage(UITableViewController* page) {
    std::string text = "page " + page->title() + "\n";
    auto table = page->tableView();
    for (long section = 0; section < table->numberOfSections(); ++section) {
        text += "  section " + titleOf(page, "tableView:titleForHeaderInSection:", section) + "\n";
        for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
            // The row on screen when it shows; one asked of the page otherwise (the controls stay where they
            // are).
            auto path = NSIndexPath::make(row, section);
            auto cell = table->cellForRow(path.get());
            if (!cell)
                cell = objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
                    page, "tableView:cellForRowAtIndexPath:", table.get(), path.get());
            std::string line = "    " + cell->textLabel()->text();
            if (auto detail = cell->detailTextLabel(); detail && !detail->text().empty())
                line += "  " + detail->text();
            if (auto* control = objc::cast<UISwitch>(cell->accessoryView().get()))
                line += control->isOn() ? "  [on]" : "  [off]";
            if (objc::cast<UISlider>(cell->accessoryView().get())) line += "  [slider 1…100]";
            text += line + "\n";
        }
        if (auto note = titleOf(page, "tableView:titleForFooterInSection:", section); !note.empty())
            text += "  note " + note + "\n";
    }
    return text;
}

void printLines(const std::string& text, Source source) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) say(source, line);
}

// "look": the settings page on top of the chats tab, as it shows now.
void lookAtPage(Phone& p, const StepArgs&) {
    p.app().window().layoutIfNeeded();
    auto top = p.app().navigation().topViewController();
    if (objc::respondsToSelector(top.get(), objc::sel("zn_pageText"))) {
        printModulePage(top.get());
        // Printing scrolls through the cards; a person then sees the top again.
        objc::cast<UITableViewController>(top)->tableView()->scrollToRow(NSIndexPath::make(0, 0).get());
        return;
    }
    if (auto* grouped = objc::cast<UITableViewController>(top.get()))
        return printLines(describeGroupedPage(grouped), Source::module);
    throw std::runtime_error("no settings page shows on the chats tab");
}

void pushPage(Phone& p, const char* className, UITableViewStyle style) {
    if (pushModulePage(p, className, style)) lookAtPage(p, {});
}

// "me": the "我" tab, printed as the screen shows it.
void openMe(Phone& p, const StepArgs&) {
    p.app().window().makeKeyAndVisible();
    auto me = p.app().openMe();
    p.app().window().layoutIfNeeded();
    say(Source::device, "tab 我:");
    printLines(uikit::describeViewTree(me->view().get()), Source::device);
}

// "idle": the app's background work done and what it left on the main queue run (time labels are worked out
// in the background), then the open chat printed again.
void awaitIdle(Phone& p, const StepArgs&) {
    for (int round = 0; round < 3; ++round) {  // main-queue work may start more in the background
        if (!dispatch::waitForBackgroundWork(10))
            throw std::runtime_error("background work still runs after 10 s");
        dispatch::advance(0);
    }
    if (openScreen()) p.showScreen();
}

const StepRegistration steps{
    {"me", {0, false, openMe}}, {"look", {0, false, lookAtPage}}, {"idle", {0, false, awaitIdle}}};

const PageRegistration mergePage{
    "merge",
    [](Phone& p) { pushPage(p, "WeChatMessageMergeSettingsController", UITableViewStyle::grouped); }};
const PageRegistration timesPage{
    "times", [](Phone& p) { pushPage(p, "ZNMessageTimeSettingsViewController", UITableViewStyle::plain); }};
const PageRegistration avatarsPage{
    "avatars", [](Phone& p) { pushPage(p, "ZNAvatarSettingsViewController", UITableViewStyle::plain); }};

}  // namespace
}  // namespace sim
