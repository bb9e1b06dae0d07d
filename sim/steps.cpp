/*
 * Holds the registries of scenario verbs and named pages, filled by static StepRegistration and
 * PageRegistration objects, along with helpers the steps share. The helpers print host tables and
 * module pages, push module pages onto the chats tab, and parse counts and numbers. Both
 * registries are function-local statics, so registrations run by other files' static initializers
 * find them already built. A duplicate step or page name throws during its registration.
 */
#include "sim/steps.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "host/chat_screen.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/table_view_controller.h"
#include "sim/transcript.h"

namespace sim {
namespace {

std::map<std::string, Verb, std::less<>>& table() {
    static std::map<std::string, Verb, std::less<>> steps;
    return steps;
}

std::map<std::string, void (*)(Phone&), std::less<>>& pages() {
    static std::map<std::string, void (*)(Phone&), std::less<>> named;
    return named;
}

}  // namespace

void printTableRows(UITableView* table) {
    table->layoutIfNeeded();
    for (long s = 0; s < table->numberOfSections(); ++s) {
        std::string line;
        for (long r = 0; r < table->numberOfRowsInSection(s); ++r) {
            // Each cell is asked of the data source directly, as the table itself would, so every
            // row is printed, including rows that are not visible.
            auto cell = objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
                table->dataSource(), "tableView:cellForRowAtIndexPath:", table,
                NSIndexPath::make(r, s).get());
            std::string row = cell->textLabel()->text();
            if (auto detail = cell->detailTextLabel(); detail && !detail->text().empty())
                row += " " + detail->text();
            if (auto* control = objc::cast<UISwitch>(cell->accessoryView().get()))
                row += control->isOn() ? " [on]" : " [off]";
            if (cell->accessoryType() == UITableViewCellAccessoryType::disclosureIndicator) row += " >";
            // The checkmark goes in front after the other tags are added, so a checked row with
            // its switch on reads "[x] Title [on]".
            if (cell->accessoryType() == UITableViewCellAccessoryType::checkmark) row = "[x] " + row;
            line += (line.empty() ? "" : " | ") + row;
        }
        say(Source::device, "  " + line);
    }
}

void printModulePage(UIViewController* page) {
    // The page is sent zn_pageText; an answer with no string form becomes "" and prints nothing.
    std::istringstream lines(stringValue(objc::send<objc::Ref<>>(page, "zn_pageText")).value_or(""));
    for (std::string line; std::getline(lines, line);) say(Source::module, line);
}

// Pushed onto the chats tab's screens, as the panel pushes it, so that once the person goes back the app's
// screens take the touches again.
objc::Ref<UITableViewController> pushModulePage(Phone& phone, const char* className, UITableViewStyle style) {
    objc::Class cls = objc::getClass(className);
    // A missing class is reported and gives null, so callers must check the result, as
    // openModulePage does.
    if (!cls) {
        say(Source::scenario, std::string("the module has no ") + className);
        return nullptr;
    }
    phone.app().window().makeKeyAndVisible();
    // Tab 0 is selected before the push, and the page goes onto the app's navigation stack without
    // animation.
    phone.app().tabs().setSelectedIndex(0);
    auto page = UITableViewController::make(style, cls);
    phone.app().navigation().push(page.get(), false);
    return page;
}

void openModulePage(Phone& phone, const char* className) {
    auto page = pushModulePage(phone, className);
    if (!page) return;
    // Lets the virtual clock run what is due at this moment before the page's text is read.
    phone.wait(0);
    printModulePage(page.get());
}

PageRegistration::PageRegistration(const char* name, void (*open)(Phone&)) {
    // emplace fails for a name that is already there, so two pages with one name throw during
    // static initialization.
    if (!pages().emplace(name, open).second) throw std::logic_error(std::string("two pages named ") + name);
}

void openPage(Phone& phone, const std::string& name) {
    auto found = pages().find(name);
    if (found == pages().end()) throw std::invalid_argument("unknown page: " + name);
    found->second(phone);
}

const std::map<std::string, Verb, std::less<>>& verbs() {
    return table();
}

StepRegistration::StepRegistration(std::initializer_list<std::pair<const char*, Verb>> steps) {
    for (const auto& [name, verb] : steps)
        if (!table().emplace(name, verb).second)
            throw std::logic_error(std::string("two steps named ") + name);
}

std::string joinedWords(const StepArgs& words, std::size_t from) {
    std::string text;
    // The words "a b c" from 1 give "b c", and a from at or past the end gives "".
    for (std::size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

host::Origin origin(const std::string& chat, const std::string& from) {
    if (from == "me") return host::fromUser(chat);
    // A sender other than "me" in a chat ending with the group suffix is a member. In any other
    // chat FROM is ignored and the chat's contact is the sender.
    if (chat.ends_with(host::kGroupSuffix)) return host::fromMember(chat, from);
    return host::fromContact(chat);
}

objc::Ref<host::BaseMsgContentViewController>& openScreen() {
    static objc::Ref<host::BaseMsgContentViewController> screen;
    return screen;
}

std::size_t countArgument(const std::string& text) {
    const long long count = NSString::make(text)->longLongValue();
    // Only a negative value is rejected here; zero passes.
    if (count < 0) throw std::invalid_argument("a count is 0 or more, not " + text);
    return static_cast<std::size_t>(count);
}

bool isNumber(const std::string& word) {
    std::size_t used = 0;
    try {
        (void)std::stod(word, &used);
    } catch (const std::logic_error&) {
        return false;
    }
    // used must cover the whole word, so "12x" fails. The finiteness check rejects "inf" and
    // "nan", which stod accepts.
    return used == word.size() && std::isfinite(std::stod(word));
}

double numberArgument(const std::string& word) {
    if (!isNumber(word)) throw std::invalid_argument("\"" + word + "\" is not a number");
    return std::stod(word);
}

}  // namespace sim
