#pragma once
// Scenario steps. Each area's steps live in a file of their own under sim/steps/ and add themselves to the
// one table with a StepRegistration, so a new feature brings its steps without touching the others.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "host/chat_screen.h"
#include "host/host.h"
#include "platform/objc/ref.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_controller.h"
#include "sim/phone.h"

namespace sim {

using StepArgs = std::vector<std::string>;

struct Verb {
    std::size_t minArgs;
    bool variadic;
    void (*run)(Phone&, const StepArgs&);
    // For steps that gather: runs after the last of a row of such steps, once the next step is another.
    void (*finish)(Phone&) = nullptr;
};

// Every step the simulator knows, by name.
const std::map<std::string, Verb, std::less<>>& verbs();

// A static of this type in a steps file adds its steps to the table before main runs.
struct StepRegistration {
    StepRegistration(std::initializer_list<std::pair<const char*, Verb>> steps);
};

// "page NAME" opens a named page; each area registers its pages as it registers its steps.
struct PageRegistration {
    PageRegistration(const char* name, void (*open)(Phone&));
};
// Throws std::invalid_argument for a name no area registered.
void openPage(Phone& phone, const std::string& name);

// ---- helpers the steps share

// A page of the module's, by class name, pushed onto the app's screens and printed as it shows.
void openModulePage(Phone& phone, const char* className);
// The same page pushed without printing it; nil (and a transcript line) when the module lacks the class.
objc::Ref<UITableViewController> pushModulePage(Phone& phone, const char* className,
                                                UITableViewStyle style = UITableViewStyle::plain);
// Prints a page of the module's as its cards read.
void printModulePage(UIViewController* page);
// A table of the host's, one line per section: each row's title and right value, then "[on]"/"[off]" for a
// switch, " >" for a disclosure, "[x] " before a checked row.
void printTableRows(UITableView* table);

// The words from `from` on, joined by single spaces.
std::string joinedWords(const StepArgs& words, std::size_t from);
// Who a message comes from: "me" is the user; in a group, FROM is the member.
host::Origin origin(const std::string& chat, const std::string& from);
// The chat screen the user opened last, if it is still open.
objc::Ref<host::BaseMsgContentViewController>& openScreen();
// A count argument: 0 or more.
std::size_t countArgument(const std::string& text);
// Whether the word is a decimal number ("12", "-3.5"), and that number; numberArgument throws
// std::invalid_argument for anything else.
bool isNumber(const std::string& word);
double numberArgument(const std::string& word);

}  // namespace sim
