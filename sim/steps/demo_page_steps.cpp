// A settings page of the module, built by name as any page of the module is; a person uses it with the
// person-like steps.
#include <stdexcept>

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_controller.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

constexpr const char* kDemoNotifyKey = "com.zephyrnook.demo.notify";
constexpr const char* kDemoNameKey = "com.zephyrnook.demo.nickname";

void rebuildDemoPage(UITableViewController* controller) {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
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
    const std::string name = nameValue ? nameValue->utf8() : "";
    auto nickname = objc::send<objc::Ref<>(objc::id, objc::id, objc::id)>(
        itemClass, "actionItemWithTitle:iconName:iconColor:", NSString::make("昵称").get(),
        NSString::make("person.fill").get(), nullptr);
    objc::send<void(objc::id)>(nickname.get(),
                               "setDetail:", NSString::make(nameValue ? name : "未设置").get());
    objc::WeakRef<UITableViewController> weakPage(controller);
    objc::send<void(objc::id)>(
        nickname.get(), "setActionBlock:",
        Block<void()>::make([weakPage, name] {
            auto page = weakPage.lock();
            if (!page) return;
            auto done = Block<void(objc::Object*)>::make([weakPage](objc::Object* text) {
                NSUserDefaults::standardUserDefaults()->setObject(text, kDemoNameKey);
                if (auto shown = weakPage.lock()) {
                    rebuildDemoPage(shown.get());
                    printModulePage(shown.get());
                }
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

// "page": pushes the demonstration page onto the app's screens and prints it; "page NAME" opens a page
// another area named.
void openDemoPage(Phone& phone, const StepArgs& args) {
    if (!args.empty()) {
        openPage(phone, args[0]);
        return;
    }
    objc::Class cls = objc::getClass("CSCardTableViewController");
    if (!cls) {
        say(Source::scenario, "the module has no CSCardTableViewController");
        return;
    }
    auto page = UITableViewController::make(UITableViewStyle::plain, cls);
    objc::send<void(objc::id)>(page.get(), "configureAppearanceWithTitle:", NSString::make("演示设置").get());
    phone.app().navigation().push(page, false);
    rebuildDemoPage(page.get());
    printModulePage(page.get());
}

const StepRegistration demoPageSteps{
    {"page", {0, true, openDemoPage}},
};

}  // namespace
}  // namespace sim
