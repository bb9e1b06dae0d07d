// The chats tab and its long-press preview, the moments timeline and its composer, posts, and message
// notifications the user taps, with the app's sessions late after launch if the scenario says so.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "host/chat_screen.h"
#include "host/commit_view.h"
#include "host/main_frame.h"
#include "host/timeline.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/button.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/testing.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// peek finds the blurred overlay, the floating preview and its enter button only by these tags
// through window.viewWithTag, so any other view in the window carrying one of them would be taken
// for that part.
constexpr long kOverlayTag = 998, kPreviewTag = 999, kEnterButtonTag = 1001;
// Seconds of simulated time given after a pop, push, long press or notification, so animations and
// queued work finish before the screen is read.
constexpr double kTransition = 1;
// notify waits in kRoutingStep slices for up to kRoutingPatience seconds for the chat to open, so
// the delay it reports moves in 0.1 s steps and tops out near 3.5 s.
constexpr double kRoutingPatience = 3.5, kRoutingStep = 0.1;

// Null when the app's main frame is of another class; callers read that as a release without the
// chats list.
host::NewMainFrameViewController* mainFrame(Phone& p) {
    return objc::cast<host::NewMainFrameViewController>(&p.app().mainFrame());
}

// Falls back to the raw user name when the app has no contact by it, so the transcript still names
// someone.
std::string nameOf(Phone& p, const std::string& userName) {
    auto contact = p.app().contact(userName);
    return contact ? contact->displayName() : userName;
}

// %g prints the shortest form, e.g. 1 as "1" and 0.5 as "0.5", so transcripts carry no trailing
// zeros.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// E.g. a 300 by 200 frame at x 10, y 20 reads "300×200 at (10, 20)".
std::string rect(CGRect r) {
    return number(r.size.width) + "×" + number(r.size.height) + " at (" + number(r.origin.x) + ", " +
           number(r.origin.y) + ")";
}

// ---- the chats tab

// Leaves the screens above the list, naming each: a chat opened twice would show here twice.
void backToChats(Phone& p) {
    // The tab is switched before the stack is read, even when nothing is popped.
    p.app().tabs().setSelectedIndex(0);
    const auto stack = p.app().navigation().viewControllers();
    // With only the root on the stack nothing is said and no time passes.
    if (stack.size() < 2) return;
    std::string left;
    // Starts past the root; each screen is named as a chat by its contact's display name, or else
    // by its quoted title, so a chat pushed twice shows twice.
    for (auto it = stack.begin() + 1; it != stack.end(); ++it) {
        auto* chat = objc::cast<host::BaseMsgContentViewController>(it->get());
        left += (left.empty() ? "" : ", ") +
                (chat ? "chat " + chat->contact()->displayName() : "\"" + (*it)->title() + "\"");
    }
    say(Source::device, "back to the chats tab from: " + left);
    // The pop is not animated, but kTransition still passes so work it queued has run before the
    // caller reads the list.
    p.app().navigation().popToRoot(false);
    p.wait(kTransition);
}

void showChats(Phone& p, const StepArgs&) {
    backToChats(p);
    host::NewMainFrameViewController* frame = mainFrame(p);
    // A release without this frame or its table gets a host line instead of an exception, so the
    // scenario keeps running.
    if (!frame || !frame->tableView()) {
        say(Source::host, "the chats tab shows no sessions (this release lacks its list)");
        return;
    }
    // Reload, layout and an empty wait, in that order, make visibleCells show the current sessions
    // and what the cells posted to the main queue.
    frame->tableView()->reloadData();
    p.app().window().layoutIfNeeded();
    p.wait(0);
    say(Source::device, "chats tab \"" + frame->title() + "\":");
    // Only visible rows print, so a long list stops at the screen's edge; the detail text is added
    // only when non-empty.
    for (const auto& cell : frame->tableView()->visibleCells()) {
        const std::string last = cell->detailTextLabel()->text();
        say(Source::device, "  " + cell->textLabel()->text() + (last.empty() ? "" : " — " + last));
    }
}

objc::Ref<UITableViewCell> sessionRow(Phone& p, const std::string& chat) {
    host::NewMainFrameViewController* frame = mainFrame(p);
    if (!frame || !frame->tableView()) throw std::invalid_argument("the chats tab has no list");
    // The chat's position in sessionNames becomes the row in section 0; a name listed twice
    // resolves to its first row.
    auto names = frame->sessionNames();
    auto found = std::find(names.begin(), names.end(), chat);
    if (found == names.end()) throw std::invalid_argument("no session with " + chat);
    auto path = NSIndexPath::make(found - names.begin(), 0);
    // Scrolled and laid out first so the row has a cell; without one the step throws.
    frame->tableView()->scrollToRow(path.get());
    p.app().window().layoutIfNeeded();
    auto cell = frame->tableView()->cellForRow(path.get());
    if (!cell) throw std::invalid_argument("the row of " + chat + " does not show");
    return cell;
}

void peek(Phone& p, const StepArgs& a) {
    backToChats(p);
    auto row = sessionRow(p, a[0]);
    say(Source::device, "a finger rests on the row of " + nameOf(p, a[0]));
    // The finger rests 0.6 s; whether a preview opened is judged only by the tagged views after
    // kTransition.
    uikit::testing::longPress(row.get(), 0.6);
    p.wait(kTransition);
    UIWindow& window = p.app().window();
    auto overlay = window.viewWithTag(kOverlayTag), preview = window.viewWithTag(kPreviewTag);
    auto button = objc::cast<UIButton>(window.viewWithTag(kEnterButtonTag));
    // Overlay and preview must both be there; the button is optional and prints only when found
    // and a UIButton.
    if (!overlay || !preview) {
        say(Source::device, "nothing floats over the list");
        return;
    }
    say(Source::device, "the list blurs; a preview of the chat floats over it, " + rect(preview->frame()));
    if (button)
        say(Source::device,
            "  below it the button \"" + button->titleLabel()->text() + "\", " + rect(button->frame()));
}

// ---- moments

void showMoments(Phone& p, const StepArgs&) {
    // A timeline already on top is reused, so calling moments twice does not push a second one.
    auto* top = objc::cast<host::WCTimeLineViewController>(p.app().navigation().topViewController().get());
    objc::Ref<host::WCTimeLineViewController> screen(top);
    if (!screen) {
        screen = host::WCTimeLineViewController::make();
        p.app().navigation().push(screen.get());
        p.wait(kTransition);
    }
    screen->reloadAll();
    p.wait(0);  // what the cells queued for the main queue
    say(Source::device, "moments (" + std::string(host::WCTimeLineViewController::kTitle) + "):");
    // Each cell prints nickname, content and time; the source label is added only while it is
    // visible.
    for (const auto& cell : screen->cellViews()) {
        std::string line = "  " + cell->nicknameLabel()->text() + ": " + cell->contentLabel()->text() +
                           " · " + cell->timeLabel()->text();
        if (!cell->sourceLabel()->isHidden()) line += " · " + cell->sourceLabel()->text();
        say(Source::device, line);
    }
}

// The feature page's precise-time switch and pattern, written through WBEnhancedConfig as the page writes
// them.
void precise(Phone&, const StepArgs& a) {
    // Looked up by name at run time, so a module without the class fails the step with a message.
    objc::Class config = objc::getClass("WBEnhancedConfig");
    if (!config) throw std::invalid_argument("the module has no WBEnhancedConfig");
    if (a[0] != "on" && a[0] != "off") throw std::invalid_argument("precise takes: on|off [PATTERN...]");
    // The switch is set first; the pattern changes only when words follow on/off, else it stays.
    objc::send<void>(config, "setPreciseTime:", a[0] == "on");
    if (a.size() > 1)
        objc::send<void(objc::id)>(config, "setPreciseTimeFormat:", NSString::make(joinedWords(a, 1)).get());
    // The pattern is read back from the class rather than echoed, so the transcript shows what the
    // config holds; no value prints as empty.
    const std::string pattern =
        stringValue(objc::send<objc::Ref<>>(config, "preciseTimeFormat").get()).value_or("");
    say(Source::module, "precise time " + a[0] + ", pattern \"" + pattern + "\"");
}

void post(Phone& p, const StepArgs& a) {
    const std::string words = joinedWords(a, 0);
    auto item = host::publish(host::WCUploadTask::make(words).get());
    std::string source = "no source app";
    if (item->appInfo) {
        // The id's digits come in a random order each time: the transcript names them sorted.
        std::string id = stringValue(item->appInfo->appID).value_or("");
        // Keeps the first ten characters in place and sorts the rest, so each run reads the same:
        // "1234567890731" gives "1234567890" and a shuffle of "137"; an id of ten or fewer
        // characters is left unsorted.
        const std::size_t prefix = std::min<std::size_t>(id.size(), 10);
        std::sort(id.begin() + static_cast<long>(prefix), id.end());
        source = "source \"" + stringValue(item->appInfo->appName).value_or("") + "\" (app id " +
                 id.substr(0, prefix) + " and a shuffle of " + id.substr(prefix) + ")";
    }
    say(Source::host, "posted \"" + words + "\" to moments: " + source);
}

void composer(Phone& p, const StepArgs&) {
    // A fresh composer is pushed on every call.
    auto screen = host::WCNewCommitViewController::make();
    p.app().navigation().push(screen.get());
    p.wait(kTransition);
    say(Source::device, "composer \"" + screen->title() + "\" rows:");
    host::WCTableViewManager* manager = screen->tableViewManager();
    // A null manager prints the heading with no rows; a right value is added only when non-empty.
    for (long s = 0; manager && s < manager->sectionCount(); ++s)
        for (const auto& item : manager->section(s)->cells->items()) {
            auto* row = objc::cast<host::WCTableViewCellManager>(item.get());
            say(Source::device, "  " + row->title + (row->rightValue.empty() ? "" : " — " + row->rightValue));
        }
}

// ---- notifications

long opensOf(Phone& p, const std::string& chat) {
    // Counts the chat's entries in openedChats, 0 without a main frame; notify compares counts, so
    // earlier opens of the chat are not counted.
    host::NewMainFrameViewController* frame = mainFrame(p);
    return frame ? static_cast<long>(std::count(frame->openedChats.begin(), frame->openedChats.end(), chat))
                 : 0;
}

void notify(Phone& p, const StepArgs& a) {
    const std::string& chat = a[0];
    const long before = opensOf(p, chat);
    say(Source::device, "the user taps a message notification from " + nameOf(p, chat));
    // Whether the host handled the tap is reported apart from whether a chat opens.
    const bool completed = p.app().tapNotification(chat, "新消息");
    say(Source::host, completed ? "handled the notification" : "did not handle the notification");
    double waited = 0;
    // Stops as soon as the count rises; waited then holds the delay reported below.
    for (; waited < kRoutingPatience && opensOf(p, chat) == before; waited += kRoutingStep)
        p.wait(kRoutingStep);
    p.wait(kTransition);  // the app delegate's second look comes 0.4 s after the tap
    // Counts every open since the tap, including ones in the extra kTransition, so a chat routed
    // twice reads "2 times".
    const long opened = opensOf(p, chat) - before;
    if (opened == 0)
        say(Source::device, "no chat opens");
    else
        say(Source::device, "chat " + nameOf(p, chat) + " opens after " + number(waited) + " s (" +
                                std::to_string(opened) + (opened == 1 ? " time)" : " times)"));
}

void sessions(Phone& p, const StepArgs& a) {
    // Only the form "late SECONDS" is accepted.
    if (a[0] != "late") throw std::invalid_argument("sessions takes: late SECONDS");
    const double seconds = numberArgument(a[1]);
    // Makes the app's sessions not ready for that many seconds, as the host line then says.
    p.app().makeSessionsLate(seconds);
    say(Source::host, "sessions are not ready for " + number(seconds) + " s");
}

const StepRegistration sessionsSteps{
    {"chats", {0, false, showChats}},
    {"peek", {1, false, peek}},
    {"moments", {0, false, showMoments}},
    {"precise", {1, true, precise}},
    {"post", {1, true, post}},
    {"composer", {0, false, composer}},
    {"notify", {1, false, notify}},
    {"sessions", {2, false, sessions}},
};

}  // namespace
}  // namespace sim
