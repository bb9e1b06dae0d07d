// A settings page of the module, built by name as any page of the module is, and used by hand.
#include <sstream>
#include <stdexcept>

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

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
        defaults->boolForKey(kDemoNotifyKey),
        Block<void(bool)>::make([](bool on) {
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
    objc::send<void(objc::id)>(
        nickname.get(), "setActionBlock:",
        Block<void()>::make([weakPage, name] {
            auto page = weakPage.lock();
            if (!page) return;
            auto done = Block<void(objc::Object*)>::make([](objc::Object* text) {
                NSUserDefaults::standardUserDefaults()->setObject(text, kDemoNameKey);
                rebuildDemoPage();
            });
            objc::send<void(objc::id, objc::id, objc::id, objc::id, objc::id, objc::id)>(
                objc::getClass("CSUIHelper"),
                "showInputAlertWithTitle:message:initialValue:placeholder:inViewController:completion:",
                NSString::make("昵称").get(), NSString::make("在设置页显示的名字").get(),
                NSString::make(name).get(), NSString::make("输入昵称").get(), page.get(), done.get());
        }).get());
    auto version = objc::send<objc::Ref<>(objc::id, objc::id, objc::id, objc::id)>(
        itemClass, "itemWithTitle:iconName:iconColor:detail:", NSString::make("版本").get(), nullptr, nullptr,
        NSString::make("1.0").get());
    auto section = [](const char* header, std::vector<objc::Ref<>> items) {
        return objc::send<objc::Ref<>(objc::id, objc::id)>(
            objc::getClass("CSSettingSection"), "sectionWithHeader:items:", NSString::make(header).get(),
            NSArray::make(std::move(items)).get());
    };
    objc::send<void(objc::id)>(
        controller, "setSections:",
        NSArray::make({section("通知", {notify, nickname}), section("关于", {version})}).get());
    controller->tableView()->reloadData();
    controller->tableView()->layoutIfNeeded();
}

// "page": opens the demonstration page (once) and prints it; "page NAME" opens a page another area named.
void openDemoPage(Phone& phone, const StepArgs& args) {
    if (!args.empty()) {
        openPage(phone, args[0]);
        return;
    }
    DemoPage& page = demoPage();
    if (!page.controller) {
        objc::Class cls = objc::getClass("CSCardTableViewController");
        if (!cls) {
            say(Source::scenario, "the module has no CSCardTableViewController");
            return;
        }
        page.controller = UITableViewController::make(UITableViewStyle::plain, cls);
        objc::send<void(objc::id)>(page.controller.get(),
                                   "configureAppearanceWithTitle:", NSString::make("演示设置").get());
        page.window = uikit::testing::showInWindow(page.controller.get());
        rebuildDemoPage();
    }
    showDemoPage();
}

// The row ROW of card CARD on the open page; throws when there is none.
objc::Ref<UIView> demoRow(const StepArgs& a) {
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

void flipDemoSwitch(Phone&, const StepArgs& a) {
    auto toggle = objc::send<objc::Ref<UIView>>(demoRow(a).get(), "settingSwitch");
    if (!toggle || toggle->isHidden())
        throw std::runtime_error("row " + a[1] + " of card " + a[0] + " has no switch");
    uikit::testing::tap(toggle.get());
    showDemoPage();
}

void tapDemoRow(Phone&, const StepArgs& a) {
    uikit::testing::tap(demoRow(a).get());
    if (auto alert = uikit::testing::topAlert())
        say(Source::module, "alert \"" + alert->title() + "\": " + alert->message());
}

// "reply WORDS...": types into the alert's field and confirms it.
void replyToAlert(Phone&, const StepArgs& a) {
    auto alert = uikit::testing::topAlert();
    if (!alert || alert->textFields().empty())
        throw std::runtime_error("no alert with a text field is showing");
    alert->textFields().front()->setText("");
    uikit::testing::typeInAlert(0, joinedWords(a, 0));
    uikit::testing::answerAlert("确定");
    if (demoPage().controller) showDemoPage();
}

const StepRegistration demoPageSteps{
    {"page", {0, true, openDemoPage}},
    {"flip", {2, false, flipDemoSwitch}},
    {"tap", {2, false, tapDemoRow}},
    {"reply", {1, true, replyToAlert}},
};

}  // namespace
}  // namespace sim
