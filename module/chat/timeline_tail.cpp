#include "module/chat/timeline_tail.h"

#include <algorithm>
#include <array>

#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/view_controller.h"

namespace zn {
namespace {

constexpr const char* kAppIdPrefix = "wx6f1d2640";
constexpr std::array<int, 8> kAppIdDigits = {3, 1, 4, 1, 5, 9, 2, 6};
constexpr const char* kTailIcon = "icons_outlined_text";
constexpr const char* kTailPlaceholder = "设置任何你所想的文本";

constinit HostClass appInfoClass("WCAppInfo");
constinit HostClass contextClass("MMContext");
constinit HostClass themeManagerClass("MMThemeManager");
constinit HostClass cellFactoryClass("WCTableViewCellManager");

const objc::SEL kSetupTail = objc::sel("setupTail");
const objc::SEL kReloadData = objc::sel("reloadData");
const objc::SEL kNormalCell = objc::sel(
    "normalCellForSel:target:leftImage:title:badge:rightValue:rightImage:withRightRedDot:selected:");

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

std::string tailText() {
    auto text = defaults().stringForKey(kTailText);
    return text ? text->utf8() : std::string();
}

std::mt19937& processRandom() {
    thread_local std::mt19937 random{std::random_device{}()};
    return random;
}

// ---- the post's app information

objc::Slot<objc::Ref<>()> previousAppInfo;

objc::Ref<> tailAppInfo(const std::string& name) {
    objc::Ref<> info = appInfoClass.get() ? appInfoClass.get()->createInstance() : nullptr;
    if (!guardedPerform(info.get(), objc::sel("setAppID:"),
                        static_cast<objc::Object*>(NSString::make(tailAppId(processRandom())).get())) ||
        !guardedPerform(info.get(), objc::sel("setAppName:"),
                        static_cast<objc::Object*>(NSString::make(name).get())))
        return nullptr;
    return info;
}

objc::Ref<> appInfo(objc::Object* self, objc::SEL cmd) {
    if (defaults().boolForKey(kTailSwitch)) {
        const std::string name = tailText();
        if (!name.empty())
            if (objc::Ref<> info = tailAppInfo(name)) return info;
    }
    return previousAppInfo(self, cmd);
}

// ---- the composer's row

objc::Slot<void()> previousReloadData;

objc::Ref<> tailIcon() {
    objc::Ref<> context =
        guardedCall<objc::Ref<>>(contextClass.get(), objc::sel("currentContext")).value_or(nullptr);
    objc::Ref<> theme =
        guardedCall<objc::Ref<>>(context.get(), objc::sel("getService:"), themeManagerClass.get())
            .value_or(nullptr);
    return guardedCall<objc::Ref<>>(theme.get(), objc::sel("imageNamed:"),
                                    static_cast<objc::Object*>(NSString::make(kTailIcon).get()))
        .value_or(nullptr);
}

void addTailRow(objc::Object* composer) {
    objc::Ref<> manager = ivarRead(composer, {"m_tableViewManager"});
    if (!manager) return;
    objc::Ref<> section =
        guardedCall<objc::Ref<>>(manager.get(), objc::sel("getSectionAt:"), 0L).value_or(nullptr);
    if (!section) return;
    objc::Object* none = nullptr;
    objc::Ref<> row = guardedCall<objc::Ref<>>(
                          cellFactoryClass.get(), kNormalCell, kSetupTail, composer, tailIcon().get(),
                          static_cast<objc::Object*>(NSString::make(kTailRowTitle).get()), none,
                          static_cast<objc::Object*>(NSString::make(tailText()).get()), none, false, false)
                          .value_or(nullptr);
    if (!row || !guardedPerform(section.get(), objc::sel("addCell:"), row.get())) return;
    guardedPerform(manager.get(), objc::sel("reloadTableView"));
}

void reloadData(objc::Object* self, objc::SEL cmd) {
    previousReloadData(self, cmd);
    if (defaults().boolForKey(kTailSwitch)) objc::guard([&] { addTailRow(self); });
}

// ---- the tail editor

void setupTail(objc::Object* self, objc::SEL) {
    objc::guard([&] {
        auto* composer = objc::cast<UIViewController>(self);
        if (!composer) return;
        auto alert = UIAlertController::make(kTailRowTitle, {});
        const std::string current = tailText();
        alert->addTextField(Block<void(objc::Object*)>::make([current](objc::Object* field) {
                                if (auto* text = objc::cast<UITextField>(field)) {
                                    text->setPlaceholder(kTailPlaceholder);
                                    text->setText(current);
                                }
                            }).get());
        objc::WeakRef<UIAlertController> shown(alert.get());
        objc::WeakRef<UIViewController> weakComposer(composer);
        alert->addAction(
            UIAlertAction::make("保存", UIAlertActionStyle::destructive,
                                Block<void(objc::Object*)>::make([shown, weakComposer](objc::Object*) {
                                    auto a = shown.lock();
                                    if (!a || a->textFields().empty()) return;
                                    defaults().setObject(
                                        NSString::make(a->textFields().front()->text()).get(), kTailText);
                                    if (auto c = weakComposer.lock()) guardedPerform(c.get(), kReloadData);
                                }).get())
                .get());
        alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel).get());
        composer->present(alert.get(), true);
    });
}

}  // namespace

std::string tailAppId(std::mt19937& random) {
    std::array<int, 8> digits = kAppIdDigits;
    std::shuffle(digits.begin(), digits.end(), random);
    std::string id = kAppIdPrefix;
    for (int digit : digits) id += std::to_string(digit);
    return id;
}

void installTimelineTail() {
    objc::hookMessage("WCUploadTask", "appInfo", appInfo, previousAppInfo);
    objc::hookMessage("WCNewCommitViewController", "reloadData", reloadData, previousReloadData);
    objc::addMethod(objc::getClass("WCNewCommitViewController"), kSetupTail, setupTail, "v@:");
}

}  // namespace zn
