#include "sim/scenario.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "host/envelope.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "sim/transcript.h"

namespace sim {
namespace {

struct Verb {
    std::size_t minArgs;
    bool variadic;
    void (*run)(Phone&, const std::vector<std::string>&);
};

host::Origin origin(const std::string& chat, const std::string& from) {
    if (from == "me") return host::fromUser(chat);
    if (chat.ends_with(host::kGroupSuffix)) return host::fromMember(chat, from);
    return host::fromContact(chat);
}

std::string joinedWords(const std::vector<std::string>& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

objc::Ref<host::BaseMsgContentViewController>& openScreen() {
    static objc::Ref<host::BaseMsgContentViewController> screen;
    return screen;
}

// "a,b,c" as an array of strings; "-" for an empty list.
objc::Ref<NSArray> listOf(const std::string& value) {
    std::vector<objc::Ref<>> items;
    std::istringstream parts(value == "-" ? std::string() : value);
    for (std::string part; std::getline(parts, part, ',');) items.push_back(NSString::make(part));
    return NSArray::make(std::move(items));
}

void setSetting(Phone&, const std::vector<std::string>& a) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    const std::string &key = a[0], &kind = a[1], &value = a[2];
    if (kind == "bool") defaults->setBool(NSString::make(value)->boolValue(), key);
    else if (kind == "int") defaults->setInteger(NSString::make(value)->longLongValue(), key);
    else if (kind == "double") defaults->setDouble(NSString::make(value)->doubleValue(), key);
    else if (kind == "string") defaults->setObject(NSString::make(value), key);
    else if (kind == "list") defaults->setObject(listOf(value), key);
    else throw std::invalid_argument("a setting is bool, int, double, string or list, not " + kind);
    defaults->synchronize();
}

void showSetting(Phone&, const std::vector<std::string>& a) {
    objc::Ref<> value = NSUserDefaults::standardUserDefaults()->objectForKey(a[0]);
    std::string text;
    if (!value) text = "(absent)";
    else if (auto s = stringValue(value)) text = "\"" + *s + "\"";
    else if (auto* n = objc::cast<NSNumber>(value.get()))
        text = n->isBoolean() ? (n->boolValue() ? "YES" : "NO") : n->stringValue();
    else text = "a " + std::string(objc::className(value));
    say(Source::scenario, a[0] + " = " + text);
}

// What the account page shows, asked of the module's user-information helper by name.
void showAccount(Phone&, const std::vector<std::string>&) {
    objc::Class helper = objc::getClass("CSUserInfoHelper");
    if (!helper) {
        say(Source::scenario, "the module has no CSUserInfoHelper");
        return;
    }
    for (const char* field : {"getUserWXID", "getUserNickname", "getUserAliasName", "getUserAvatarURL"})
        say(Source::scenario,
            std::string(field) + " = \"" + stringValue(objc::send<objc::Ref<>()>(helper, field)).value_or("") + "\"");
}

std::size_t countArgument(const std::string& text) {
    const long long count = NSString::make(text)->longLongValue();
    if (count < 0) throw std::invalid_argument("a count is 0 or more, not " + text);
    return static_cast<std::size_t>(count);
}

// Envelope operations open on worker threads that the clock wakes: the scenario waits, in real time, until
// they have acted, so each open is stamped with the virtual time it was due at.
void awaitOpens(Phone& p, const std::vector<std::string>& a) {
    const std::size_t count = countArgument(a[0]);
    if (!p.app().envelopeLogic().waitForOpens(count))
        throw std::runtime_error("expected " + std::to_string(count) + " envelopes opened in all, the host got " +
                                 std::to_string(p.app().envelopeLogic().opens().size()));
    p.reportOpens();
}

// Operations still waiting out their delays sleep on the clock; the next wait must not move it before they
// started sleeping, or they would wake late.
void awaitSleepers(Phone&, const std::vector<std::string>& a) {
    const std::size_t count = countArgument(a[0]);
    dispatch::VirtualClock* clock = dispatch::virtualClockInUse();
    if (!clock || !clock->waitForSleepers(count))
        throw std::runtime_error("expected " + std::to_string(count) + " envelope operations asleep on the clock");
}

// ---- a settings page of the module, built by name as any page of the module is, and used by hand

constexpr const char* kDemoNotifyKey = "com.zephyrnook.demo.notify";
constexpr const char* kDemoNameKey = "com.zephyrnook.demo.nickname";

struct DemoPage {
    objc::Ref<UITableViewController> controller;
    objc::Ref<UIWindow> window;
};

DemoPage& demoPage() {
    static DemoPage page;
    return page;
}

void showDemoPage() {
    std::istringstream lines(
        stringValue(objc::send<objc::Ref<>>(demoPage().controller.get(), "zn_pageText")).value_or(""));
    for (std::string line; std::getline(lines, line);) say(Source::module, line);
}

void rebuildDemoPage() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    UITableViewController* controller = demoPage().controller.get();
    objc::Class itemClass = objc::getClass("CSSettingItem");
    auto notify = objc::send<objc::Ref<>(objc::id, objc::id, objc::id, bool, objc::id)>(
        itemClass, "switchItemWithTitle:iconName:iconColor:switchValue:valueChangedBlock:",
        NSString::make("新消息提醒").get(), NSString::make("bell.fill").get(), nullptr,
        defaults->boolForKey(kDemoNotifyKey), Block<void(bool)>::make([](bool on) {
            NSUserDefaults::standardUserDefaults()->setBool(on, kDemoNotifyKey);
            say(Source::module, std::string("新消息提醒 → ") + (on ? "on" : "off"));
        }).get());
    auto nameValue = defaults->stringForKey(kDemoNameKey);
    const std::string name = nameValue ? nameValue->utf8() : "未设置";
    auto nickname = objc::send<objc::Ref<>(objc::id, objc::id, objc::id)>(
        itemClass, "actionItemWithTitle:iconName:iconColor:", NSString::make("昵称").get(),
        NSString::make("person.fill").get(), nullptr);
    objc::send<void(objc::id)>(nickname.get(), "setDetail:", NSString::make(name).get());
    objc::WeakRef<UITableViewController> weakPage(controller);
    objc::send<void(objc::id)>(nickname.get(), "setActionBlock:", Block<void()>::make([weakPage, name] {
        auto page = weakPage.lock();
        if (!page) return;
        auto done = Block<void(objc::Object*)>::make([](objc::Object* text) {
            NSUserDefaults::standardUserDefaults()->setObject(text, kDemoNameKey);
            rebuildDemoPage();
        });
        objc::send<void(objc::id, objc::id, objc::id, objc::id, objc::id, objc::id)>(
            objc::getClass("CSUIHelper"),
            "showInputAlertWithTitle:message:initialValue:placeholder:inViewController:completion:",
            NSString::make("昵称").get(), NSString::make("在设置页显示的名字").get(), NSString::make(name).get(),
            NSString::make("输入昵称").get(), page.get(), done.get());
    }).get());
    auto version = objc::send<objc::Ref<>(objc::id, objc::id, objc::id, objc::id)>(
        itemClass, "itemWithTitle:iconName:iconColor:detail:", NSString::make("版本").get(), nullptr, nullptr,
        NSString::make("1.0").get());
    auto section = [](const char* header, std::vector<objc::Ref<>> items) {
        return objc::send<objc::Ref<>(objc::id, objc::id)>(objc::getClass("CSSettingSection"),
                                                           "sectionWithHeader:items:", NSString::make(header).get(),
                                                           NSArray::make(std::move(items)).get());
    };
    objc::send<void(objc::id)>(controller, "setSections:",
                               NSArray::make({section("通知", {notify, nickname}), section("关于", {version})}).get());
    controller->tableView()->reloadData();
    controller->tableView()->layoutIfNeeded();
}

// "page": opens the demonstration page (once) and prints it.
void openDemoPage(Phone&, const std::vector<std::string>&) {
    DemoPage& page = demoPage();
    if (!page.controller) {
        objc::Class cls = objc::getClass("CSCardTableViewController");
        if (!cls) {
            say(Source::scenario, "the module has no CSCardTableViewController");
            return;
        }
        page.controller = UITableViewController::make(UITableViewStyle::plain, cls);
        objc::send<void(objc::id)>(page.controller.get(), "configureAppearanceWithTitle:",
                                   NSString::make("演示设置").get());
        page.window = uikit::testing::showInWindow(page.controller.get());
        rebuildDemoPage();
    }
    showDemoPage();
}

// The row ROW of card CARD on the open page; throws when there is none.
objc::Ref<UIView> demoRow(const std::vector<std::string>& a) {
    if (!demoPage().controller) throw std::runtime_error("no settings page is open: use \"page\" first");
    const long card = NSString::make(a[0])->longLongValue(), row = NSString::make(a[1])->longLongValue();
    auto table = demoPage().controller->tableView();
    table->layoutIfNeeded();
    auto cell = card >= 0 && card < table->numberOfSections() && table->numberOfRowsInSection(card) > 0
                    ? table->cellForRow(NSIndexPath::make(0, card).get())
                    : nullptr;
    auto found = cell ? cell->viewWithTag(2000 + row) : nullptr;
    if (!found) throw std::runtime_error("the page has no row " + a[1] + " in card " + a[0]);
    return found;
}

void flipDemoSwitch(Phone&, const std::vector<std::string>& a) {
    auto toggle = objc::send<objc::Ref<UIView>>(demoRow(a).get(), "settingSwitch");
    if (!toggle || toggle->isHidden()) throw std::runtime_error("row " + a[1] + " of card " + a[0] + " has no switch");
    uikit::testing::tap(toggle.get());
    showDemoPage();
}

void tapDemoRow(Phone&, const std::vector<std::string>& a) {
    uikit::testing::tap(demoRow(a).get());
    if (auto alert = uikit::testing::topAlert())
        say(Source::module, "alert \"" + alert->title() + "\": " + alert->message());
}

// "reply WORDS...": types into the alert's field and confirms it.
void replyToAlert(Phone&, const std::vector<std::string>& a) {
    auto alert = uikit::testing::topAlert();
    if (!alert || alert->textFields().empty()) throw std::runtime_error("no alert with a text field is showing");
    alert->textFields().front()->setText("");
    uikit::testing::typeInAlert(0, joinedWords(a, 0));
    uikit::testing::answerAlert("确定");
    if (demoPage().controller) showDemoPage();
}

const std::map<std::string, Verb, std::less<>>& verbs() {
    static const std::map<std::string, Verb, std::less<>> table = {
        {"wait", {1, false, [](Phone& p, const auto& a) { p.wait(NSString::make(a[0])->doubleValue()); }}},
        {"text", {3, true, [](Phone& p, const auto& a) { p.app().addText(origin(a[0], a[1]), joinedWords(a, 2)); }}},
        {"envelope", {3, false, [](Phone& p, const auto& a) {
             p.app().addEnvelope(origin(a[0], a[1]), host::envelope(a[2]));
         }}},
        {"answers", {1, false, [](Phone& p, const auto& a) {
             static const std::map<std::string, host::AnswerMode, std::less<>> modes = {
                 {"openable", host::AnswerMode::openable},
                 {"received", host::AnswerMode::alreadyReceived},
                 {"taken", host::AnswerMode::allTaken},
                 {"no-timing", host::AnswerMode::withoutTimingIdentifier},
                 {"not-json", host::AnswerMode::notJSON}};
             auto mode = modes.find(a[0]);
             if (mode == modes.end()) throw std::invalid_argument("unknown answer mode " + a[0]);
             p.app().envelopeLogic().setAnswerMode(mode->second);
         }}},
        {"open", {1, false, [](Phone& p, const auto& a) {
             openScreen() = p.app().openChat(a[0]);
             say(Source::host, "chat screen of " + a[0] + " went through " + joinedWords(openScreen()->lifeCycle, 0));
             p.showScreen();
         }}},
        {"account", {0, false, showAccount}},
        {"close", {0, false, [](Phone& p, const auto&) {
             if (openScreen()) p.app().closeChat(openScreen());
             openScreen() = nullptr;
         }}},
        {"set", {3, false, setSetting}},
        {"opened", {1, false, awaitOpens}},
        {"asleep", {1, false, awaitSleepers}},
        {"show", {1, false, showSetting}},
        {"page", {0, false, openDemoPage}},
        {"flip", {2, false, flipDemoSwitch}},
        {"tap", {2, false, tapDemoRow}},
        {"reply", {1, true, replyToAlert}},
    };
    return table;
}

}  // namespace

std::vector<Step> parseScenario(std::string_view text) {
    std::vector<Step> steps;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Step step{number, {}, {}};
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        auto verb = verbs().find(step.verb);
        if (verb == verbs().end())
            throw std::invalid_argument("line " + std::to_string(number) + ": unknown step \"" + step.verb + "\"");
        const Verb& v = verb->second;
        if (step.args.size() < v.minArgs || (!v.variadic && step.args.size() > v.minArgs))
            throw std::invalid_argument("line " + std::to_string(number) + ": \"" + step.verb + "\" takes " +
                                        std::to_string(v.minArgs) + (v.variadic ? " or more" : "") + " arguments");
        steps.push_back(std::move(step));
    }
    return steps;
}

void play(Phone& phone, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        say(Source::scenario, step.verb + (step.args.empty() ? "" : " " + joinedWords(step.args, 0)));
        verbs().find(step.verb)->second.run(phone, step.args);
        phone.reportQueries();
    }
}

}  // namespace sim
