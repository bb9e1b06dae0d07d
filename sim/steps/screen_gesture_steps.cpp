// Gestures on the chat's rows and anywhere on screen: a swipe across a message row and what it sets off (the
// haptic, the reply preview with any mention, the user's own revoke), a tap on a reply's quoted preview and
// where the chat goes, a one-finger back pan with the navigation stack before and after, screen recording
// for the touch trail, and the trail page.
#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "host/chat_table_view_cell.h"
#include "host/input_refer_view.h"
#include "host/message_cell_reply.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_fingers.h"
#include "platform/uikit/testing_screen.h"
#include "sim/steps.h"
#include "sim/steps/row_swipe.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// Long enough for a swipe's action (0.1 s) and the host's answer to it.
constexpr double kActionSeconds = 0.5, kPanSeconds = 0.75, kTransitionSeconds = 1;

host::BaseMsgContentViewController& chatScreen() {
    auto& screen = openScreen();
    if (!screen || !screen->view()->window()) throw std::runtime_error("no chat screen is open");
    return *screen;
}

// ROW counts a chat's messages from 1, the oldest, or back from -1, the newest; the index it names.
std::size_t rowIndex(const std::string& word, std::size_t rows) {
    auto row = static_cast<long>(numberArgument(word));
    auto count = static_cast<long>(rows);
    long index = row > 0 ? row - 1 : count + row;
    if (row == 0 || index < 0 || index >= count)
        throw std::invalid_argument("the chat has rows 1 to " + std::to_string(count) + " (-1 the newest)");
    return static_cast<std::size_t>(index);
}
long rowArgument(host::BaseMsgContentViewController& screen, const std::string& word) {
    return static_cast<long>(
        rowIndex(word, static_cast<std::size_t>(screen.tableView()->numberOfSections())));
}

host::CommonMessageCellView& cellOnScreen(host::BaseMsgContentViewController& screen, long row) {
    auto path = NSIndexPath::make(0, row);
    screen.tableView()->scrollToRow(path);
    screen.view()->window()->layoutIfNeeded();
    auto cell = objc::cast<host::ChatTableViewCell>(screen.tableView()->cellForRow(path));
    if (!cell || !cell->cellView())
        throw std::runtime_error("row " + std::to_string(row + 1) + " shows no message");
    return *cell->cellView();
}

std::string rowText(host::CommonMessageCellView& cell) {
    return cell.viewModel()->shownText();
}

std::vector<long> rowsOnScreen(host::BaseMsgContentViewController& screen) {
    UITableView* table = screen.tableView();
    double top = table->contentOffset().y, bottom = top + table->bounds().size.height;
    std::vector<long> shown;
    for (long i = 0; i < table->numberOfSections(); ++i) {
        CGRect r = table->rectForRow(NSIndexPath::make(0, i));
        if (r.origin.y + r.size.height > top && r.origin.y < bottom) shown.push_back(i + 1);
    }
    return shown;
}
void sayRowsOnScreen(host::BaseMsgContentViewController& screen) {
    auto rows = rowsOnScreen(screen);
    if (rows.empty()) return say(Source::device, "the chat shows no rows");
    say(Source::device,
        "the chat shows rows " + std::to_string(rows.front()) + " to " + std::to_string(rows.back()));
}

std::string describeChat(Phone& phone, host::BaseMsgContentViewController& screen) {
    std::string chat = stringValue(screen.contact()->userName).value_or("");
    std::string out;
    for (const auto& message : phone.app().messageManager().messages(chat))
        out += (out.empty() ? "" : " | ") +
               host::CommonMessageViewModel::make(message.get(), phone.app().userName())->shownText();
    return out;
}

}  // namespace

void swipeRow(Phone& phone, const StepArgs& a) {
    if (a.size() != 2 || (a[1] != "left" && a[1] != "right"))
        throw std::invalid_argument("swipe ROW left|right");
    auto& screen = chatScreen();
    long row = rowArgument(screen, a[0]);
    auto& cell = cellOnScreen(screen, row);
    bool left = a[1] == "left";
    // From the bubble's side of the row, 100 points across, leaving at 400 points per second.
    double width = cell.bounds().size.width;
    double fromX = cell.viewModel()->isSender ? width - 90 : 90;
    CGPoint start = cell.convertPointToView({fromX, cell.bounds().size.height / 2}, nullptr);
    constexpr double step = 1.0 / 60, speed = 400;
    double dx = left ? -100 : 100, vx = left ? -speed : speed;
    auto finger = uikit::testing::Finger::down(screen.view()->window().get(), start);
    finger.moveTo({start.x + dx / 2, start.y}, step);
    finger.moveTo({start.x + dx - vx * step, start.y}, step);
    finger.moveTo({start.x + dx, start.y}, step);
    finger.lift();
    say(Source::scenario, "swiped " + a[1] + " across row " + a[0] + " (\"" + rowText(cell) + "\")");

    auto impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    auto before = describeChat(phone, screen);
    phone.wait(kActionSeconds);
    if (UIImpactFeedbackGenerator::recordedImpacts().size() > impacts)
        say(Source::device, "haptic: a medium tap");
    if (auto preview = host::replyPreviewOf(screen.inputToolView()))
        if (auto* label = objc::cast<UILabel>(preview->subviews()[0].get()))
            say(Source::device, "replying to: " + label->text());
    std::string typed = screen.inputToolView()->textView()->text();
    if (!typed.empty()) say(Source::device, "input box: \"" + typed + "\"");
    if (auto after = describeChat(phone, screen); after != before) say(Source::device, "chat now: " + after);
}

namespace {

// "quote CHAT FROM ROW WORDS...": FROM replies in CHAT to the message at ROW, quoting it.
void quote(Phone& phone, const StepArgs& a) {
    auto messages = phone.app().messageManager().messages(a[0]);
    auto& quoted = messages[rowIndex(a[2], messages.size())];
    auto reply = phone.app().addReply(origin(a[0], a[1]), joinedWords(a, 3), quoted.get());
    say(Source::host, "a reply arrives in " + a[0] + ": \"" + joinedWords(a, 3) + "\" quoting \"" +
                          host::quotePreviewText(*quoted) + "\"");
    phone.wait(0);
}

// "tapquote ROW": taps the quoted preview under a reply's bubble.
void tapQuote(Phone& phone, const StepArgs& a) {
    auto& screen = chatScreen();
    long row = rowArgument(screen, a[0]);
    auto& cell = cellOnScreen(screen, row);
    UIView* preview = nullptr;
    for (const auto& sub : cell.subviews())
        if (objc::isKindOfClass(sub.get(), host::MMMsgReferPreviewView::staticClass())) preview = sub.get();
    if (!preview) throw std::runtime_error("row " + a[0] + " quotes no message");
    uikit::testing::tap(preview);
    say(Source::scenario, "tapped the quoted message under row " + a[0]);
    phone.wait(kTransitionSeconds);
    if (uikit::testing::topController() != phone.app().window().rootViewController())
        return say(Source::host, "shows the quoted message on a page of its own");
    sayRowsOnScreen(screen);
}

// The navigation stack on screen: what the key window's root presents last, or the tab it shows.
objc::Ref<UINavigationController> stackOnScreen() {
    auto front = uikit::testing::keyWindow()->rootViewController();
    while (front && front->presentedViewController()) front = front->presentedViewController();
    if (auto* tabs = objc::cast<UITabBarController>(front.get())) front = tabs->selectedViewController();
    return objc::cast<UINavigationController>(front);
}

std::string describeStack(UINavigationController* navigation) {
    std::string out;
    for (const auto& c : navigation->viewControllers())
        out += (out.empty() ? "" : " > ") + std::string(objc::className(c.get()));
    return std::to_string(navigation->viewControllers().size()) + " (" + out + ")";
}

// "pan X Y VX VY": one finger from X Y moving steadily at VX VY points per second, then lifting.
void pan(Phone& phone, const StepArgs& a) {
    auto navigation = stackOnScreen();
    if (navigation) say(Source::device, "navigation stack: " + describeStack(navigation.get()));
    uikit::testing::steadyPan(uikit::testing::keyWindow().get(), {numberArgument(a[0]), numberArgument(a[1])},
                              {numberArgument(a[2]), numberArgument(a[3])}, kPanSeconds);
    say(Source::scenario,
        "panned from " + a[0] + "," + a[1] + " at " + a[2] + "," + a[3] + " points per second");
    phone.wait(kTransitionSeconds);
    if (navigation) say(Source::device, "navigation stack: " + describeStack(navigation.get()));
}

// "record on|off": the phone's screen recording starts or stops.
void record(Phone& phone, const StepArgs& a) {
    if (a[0] != "on" && a[0] != "off") throw std::invalid_argument("record on|off");
    UIScreen::mainScreen()->setCaptured(a[0] == "on");
    say(Source::device, a[0] == "on" ? "screen recording started" : "screen recording stopped");
    phone.wait(0);
}

// "page trail": the touch-trail page, pushed as the main panel pushes it.
void openTrailPage(Phone& phone) {
    openModulePage(phone, "ZNTouchTrailSettingsViewController");
}

const StepRegistration screenGestureSteps{
    {"quote", {4, true, quote}},
    {"tapquote", {1, false, tapQuote}},
    {"pan", {4, false, pan}},
    {"record", {1, false, record}},
};
const PageRegistration trailPage{"trail", openTrailPage};

}  // namespace
}  // namespace sim
