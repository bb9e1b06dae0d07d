// Revokes, message batches, a chat's information page and the group filter of the red envelopes.
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/chat_info_pages.h"
#include "host/contact_select_view.h"
#include "host/message_view_model.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/testing.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// The defaults key that holds the group filter's list as an array.
constexpr const char* kBlackList = "com.zephyrnook.redEnvelop.blackList";
constexpr double kTransition = 1;  // long enough for a push or a presentation to finish

// Falls back to the raw user name when the host knows no such contact.
std::string nameOf(Phone& p, const std::string& userName) {
    auto contact = p.app().contact(userName);
    return contact ? contact->displayName() : userName;
}

std::string senderName(Phone& p, const host::Origin& origin) {
    if (origin.byUser) return "me";
    // A message from someone else in a one-to-one chat has no member, so the chat's own name
    // stands for the sender.
    return nameOf(p, origin.member.empty() ? origin.chat : origin.member);
}

// ---- a chat as its screen shows it

// Its last rows, as the chat screen shows them; a notice's lines each on a line of their own.
void printChat(Phone& p, const std::string& chat) {
    // Only the last four rows print: with 10 messages, indices 6 to 9; with 3, all of them.
    constexpr std::size_t kRows = 4;
    p.wait(0);  // screens take changes on the main queue
    say(Source::device, "chat " + nameOf(p, chat) + " shows, last:");
    auto messages = p.app().messageManager().messages(chat);
    for (std::size_t i = messages.size() > kRows ? messages.size() - kRows : 0; i < messages.size(); ++i) {
        host::CMessageWrap& message = *messages[i];
        const std::string text =
            host::CommonMessageViewModel::make(&message, p.app().userName())->shownText();
        // An ordinary message prints as one line under its sender, preferring the group sender
        // over fromUser. A system notice instead splits into lines marked "| ".
        if (message.type != host::messageType::system) {
            const std::string from = stringValue(message.fromUser).value_or("");
            const std::string sender = from == p.app().userName() ? "me"
                                       : message.groupSender      ? nameOf(p, message.groupSender->utf8())
                                                                  : nameOf(p, from);
            say(Source::device, "  " + sender + ": " + text);
            continue;
        }
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) say(Source::device, "  | " + line);
    }
}

void revoke(Phone& p, const StepArgs& a) {
    p.app().revokeLast(origin(a[0], a[1]));
    printChat(p, a[0]);
}

// ---- batches: a row of batch steps is one batch

std::vector<host::Host::Incoming>& gathered() {
    // One static list collects the rows of consecutive batch steps until deliverBatch hands them
    // over.
    static std::vector<host::Host::Incoming> batch;
    return batch;
}

void gather(Phone&, const StepArgs& a) {
    gathered().push_back({origin(a[0], a[1]), joinedWords(a, 2)});
}

// Runs as the fourth entry of the batch registration once the row of batch steps ends. Swapping
// the gathered list out first empties it, so the next batch starts from nothing.
void deliverBatch(Phone& p) {
    std::vector<host::Host::Incoming> batch;
    batch.swap(gathered());
    // emplace keeps the first count for each chat, so several messages to one chat share one
    // starting index. The map reports chats in order of their user names.
    std::map<std::string, std::size_t> before;
    for (const auto& incoming : batch)
        before.emplace(incoming.origin.chat, p.app().messageManager().messages(incoming.origin.chat).size());
    say(Source::host, "the server delivers a batch of " + std::to_string(batch.size()) + ":");
    for (const auto& incoming : batch)
        say(Source::host, "  " + nameOf(p, incoming.origin.chat) + ", " + senderName(p, incoming.origin) +
                              ": " + incoming.text);
    p.app().receiveBatch(batch);
    for (const auto& [chat, count] : before) {
        auto messages = p.app().messageManager().messages(chat);
        // The difference between the new and old message counts, printed beside each chat's added
        // contents.
        say(Source::host, nameOf(p, chat) + " took in " + std::to_string(messages.size() - count) + ":");
        for (std::size_t i = count; i < messages.size(); ++i)
            say(Source::host, "  " + stringValue(messages[i]->content).value_or(""));
    }
}

// ---- the information page

host::ChatInfoViewController* infoPage(Phone& p) {
    auto* page = host::ChatInfoViewController::from(p.app().navigation().topViewController().get());
    if (!page) throw std::runtime_error("no chat information page shows");
    return page;
}

void info(Phone& p, const StepArgs&) {
    if (!openScreen()) throw std::runtime_error("no chat is open");
    // Sends the action of the chat screen's right bar button, then waits kTransition so that the
    // pushed page is on top when read.
    openScreen()->navigationItem()->rightBarButtonItem()->sendAction();  // the chat screen's 聊天信息
    p.wait(kTransition);
    auto* page = infoPage(p);
    say(Source::device, "page " + page->title() + ":");
    printTableRows(page->tableViewInfo()->tableView());
}

// ---- the group filter, opened as the utilities page opens it, the simulator playing that page's part

void printStored() {
    // Items that are not strings print as "?"; an absent or empty list prints as [].
    std::string list;
    if (auto stored = NSUserDefaults::standardUserDefaults()->arrayForKey(kBlackList))
        for (const auto& name : stored->items())
            list += (list.empty() ? "" : ", ") + stringValue(name).value_or("?");
    say(Source::scenario, std::string(kBlackList) + " = [" + list + "]");
}

// Stands in for the utilities page's delegate method: stores the returned list, flushes the
// defaults, prints the list and dismisses the filter with animation.
void filterReturned(objc::Object*, objc::SEL, objc::Object* list) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(list, kBlackList);
    defaults->synchronize();
    say(Source::scenario, "the page stores the list and closes the filter");
    printStored();
    uikit::testing::topController()->dismiss(true);
}
void filterCancelled(objc::Object*, objc::SEL) {
    say(Source::scenario, "the page stores nothing and closes the filter");
    printStored();
    uikit::testing::topController()->dismiss(true);
}

objc::Ref<> utilitiesPage() {
    // The class is defined and its single instance made on first use only, so later calls reuse
    // the same delegate object.
    static objc::Ref<> page = [] {
        objc::Class cls = objc::defineClass("SimUtilitiesPage", objc::rootClass());
        objc::addMethod(cls, objc::sel("onMultiSelectGroupReturn:"), filterReturned);
        objc::addMethod(cls, objc::sel("onMultiSelectGroupCancel"), filterCancelled);
        return cls->createInstance();
    }();
    return page;
}

// The filter counts as showing only when the top controller is a navigation controller whose top
// screen has exactly this class name.
UIViewController* groupFilter(Phone&) {
    auto top = uikit::testing::topController();
    auto* navigation = objc::cast<UINavigationController>(top.get());
    auto screen = navigation ? navigation->topViewController() : nullptr;
    if (!screen || objc::className(screen.get()) != "WCPLMultiSelectGroupsViewController")
        throw std::runtime_error("the group filter is not showing");
    return screen.get();
}

void printGroupFilter(Phone& p) {
    UIViewController* screen = groupFilter(p);
    auto item = screen->navigationItem();
    say(Source::device, "screen " + screen->title() + ": [" + item->leftBarButtonItem()->title() + "] [" +
                            item->rightBarButtonItem()->title() + "]");
    for (const auto& view : screen->view()->subviews())
        if (auto* picker = objc::cast<host::ContactSelectView>(view.get()))
            printTableRows(picker->tableView());
}

void openGroupFilter(Phone& p) {
    objc::Class cls = objc::getClass("WCPLMultiSelectGroupsViewController");
    if (!cls) throw std::runtime_error("the module has no WCPLMultiSelectGroupsViewController");
    objc::Ref<> stored = NSUserDefaults::standardUserDefaults()->arrayForKey(kBlackList);
    // The filter starts from the stored list, or from an empty array when nothing is stored.
    auto screen = objc::cast<UIViewController>(objc::send<objc::Ref<>(objc::id)>(
        cls->createInstance(), "initWithBlackList:", stored ? stored.get() : NSArray::make().get()));
    objc::send<void(objc::id)>(screen.get(), "setDelegate:", utilitiesPage().get());
    objc::Class hosts = objc::getClass("MMUINavigationController");
    // It is wrapped in the host's navigation controller class when the app has one, otherwise in a
    // plain UINavigationController.
    auto navigation =
        UINavigationController::make(screen.get(), hosts ? hosts : UINavigationController::staticClass());
    // Presented over whatever controller is on top, then given kTransition so the animation has
    // finished before printing.
    uikit::testing::topController()->present(navigation.get(), true);
    p.wait(kTransition);
}

// groups: opens the filter and prints it; a person then taps its rows and bar buttons (tap TEXT).
void groups(Phone& p, const StepArgs&) {
    openGroupFilter(p);
    printGroupFilter(p);
}

const StepRegistration chatSteps{
    {"revoke", {2, false, revoke}},
    {"batch", {3, true, gather, deliverBatch}},
    {"info", {0, false, info}},
    {"groups", {0, false, groups}},
};

}  // namespace
}  // namespace sim
