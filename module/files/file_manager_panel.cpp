#include "module/files/file_manager_panel.h"

#include "module/files/file_browser.h"
#include "module/files/file_manager_core.h"
#include "module/settings/page_alerts.h"
#include "module/settings/setting_table_view_cell.h"
#include "platform/foundation/nsblock.h"
#include "platform/text/case_mapping.h"
#include "platform/text/trim.h"
#include "platform/uikit/navigation_controller.h"

namespace zn::files_panel {

bool confirmsClearing(std::string_view typed) {
    return text::toUpper(text::trimWhitespaceAndNewlines(typed)) == "CLEAR";
}

}  // namespace zn::files_panel

namespace {

using zn::pages::Choice;
using Panel = ZNFileManagerPanelViewController;

ZNFileManagerCore& core() {
    return *ZNFileManagerCore::shared();
}

constexpr const char* kNotes =
    "1. 文件浏览器：浏览沙盒目录，支持新建文件夹、上传文件、查看文件信息、分享文件。\n\n"
    "2. 单项/批量操作：支持复制、移动、重命名、删除、压缩(.tar)与解压。\n\n"
    "3. 数据存档：保存/加载/删除存档，范围为 Documents 与 Library。\n\n"
    "4. 存档失败：会提示异常文件路径，去删除异常文件后，再存档。\n\n"
    "5. 清除数据：高风险操作，将清空 Documents 与 Library，且不可恢复。\n\n"
    "6. 风险提示：恢复存档或清除数据后，建议手动重启微信以避免状态异常。\n\n"
    "7. 性能提示：当文件数量很多、单文件很大或目录层级较深时，保存存档与删除存档会速度较慢，请耐心等待，"
    "属文件系统 I/O 开销，属于预期现象。";

// A callback that reaches the page only while it is there.
template <class Act>
std::function<void()> onPage(Panel* page, Act act) {
    return [weak = objc::WeakRef<Panel>(page), act] {
        if (auto shown = weak.lock()) act(shown.get());
    };
}

void openBrowser(Panel* page) {
    auto browser = ZNFileBrowserViewController::make(core().sandboxRootPath());
    if (auto navigation = page->navigationController()) navigation->push(browser.get());
}

void save(Panel* page) {
    std::string name;
    files::Error error;
    if (core().saveArchiveWithName(&name, &error))
        zn::pages::showResult(page, "存档成功", name.empty() ? "已创建存档" : name);
    else
        zn::pages::showResult(page, "存档失败", error.description, true);
}

void restore(Panel* page, const std::string& name) {
    files::Error error;
    if (core().restoreArchiveNamed(name, &error))
        zn::pages::showResult(page, "恢复完成", "建议手动重启微信以确保数据刷新");
    else
        zn::pages::showResult(page, "恢复失败", error.description, true);
}

void remove(Panel* page, const std::string& name) {
    files::Error error;
    if (core().deleteArchiveNamed(name, &error))
        zn::pages::showResult(page, "删除成功", name);
    else
        zn::pages::showResult(page, "删除失败", error.description, true);
}

void chooseToRestore(Panel* page) {
    const std::vector<std::string> names = core().validArchives();
    if (names.empty()) return zn::pages::showResult(page, "无存档", "当前没有可恢复的存档");
    std::vector<Choice> choices;
    for (const std::string& name : names) {
        choices.push_back({name, UIAlertActionStyle::normal, onPage(page, [name](Panel* shown) {
                               zn::pages::present(
                                   shown, "恢复存档", "确定恢复 " + name + " 吗？",
                                   {{"取消", UIAlertActionStyle::cancel},
                                    {"恢复", UIAlertActionStyle::destructive,
                                     onPage(shown, [name](Panel* again) { restore(again, name); })}});
                           })});
    }
    choices.push_back({"取消", UIAlertActionStyle::cancel});
    zn::pages::present(page, "选择存档", "", std::move(choices), UIAlertControllerStyle::actionSheet);
}

void chooseToDelete(Panel* page) {
    const std::vector<std::string> names = core().validArchives();
    if (names.empty()) return zn::pages::showResult(page, "无存档", "当前没有可删除的存档");
    std::vector<Choice> choices;
    for (const std::string& name : names)
        choices.push_back({name, UIAlertActionStyle::destructive,
                           onPage(page, [name](Panel* shown) { remove(shown, name); })});
    choices.push_back({"取消", UIAlertActionStyle::cancel});
    zn::pages::present(page, "删除存档", "选择要删除的存档", std::move(choices),
                       UIAlertControllerStyle::actionSheet);
}

void showArchiveMenu(Panel* page) {
    zn::pages::present(page, "数据存档", "用于备份或恢复当前 App 的 Documents 和 Library 数据。",
                       {{"保存存档", UIAlertActionStyle::normal, onPage(page, save)},
                        {"加载存档", UIAlertActionStyle::normal, onPage(page, chooseToRestore)},
                        {"删除存档", UIAlertActionStyle::destructive, onPage(page, chooseToDelete)},
                        {"取消", UIAlertActionStyle::cancel}},
                       UIAlertControllerStyle::actionSheet);
}

void askForClearCode(Panel* page) {
    auto alert = UIAlertController::make("二次确认", "请输入 CLEAR 确认清除");
    alert->addTextField(Block<void(objc::Object*)>::make([](objc::Object* field) {
                            auto* text = objc::cast<UITextField>(field);
                            text->setPlaceholder("输入 CLEAR");
                            text->setAutocapitalizationType(UITextAutocapitalizationType::allCharacters);
                        }).get());
    objc::WeakRef<UIAlertController> weakAlert(alert.get());
    alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
    alert->addAction(UIAlertAction::make(
        "确认清除", UIAlertActionStyle::destructive,
        Block<void(objc::Object*)>::make([weakAlert, confirm = onPage(page, [weakAlert](Panel* shown) {
                                                         auto shownAlert = weakAlert.lock();
                                                         const std::string typed =
                                                             shownAlert && !shownAlert->textFields().empty()
                                                                 ? shownAlert->textFields()[0]->text()
                                                                 : std::string();
                                                         if (!zn::files_panel::confirmsClearing(typed))
                                                             return zn::pages::showResult(shown, "未执行",
                                                                                          "确认码不正确");
                                                         files::Error error;
                                                         if (core().clearSandboxData(&error))
                                                             zn::pages::showResult(
                                                                 shown, "清除完成",
                                                                 "建议手动重启微信以确保状态刷新");
                                                         else
                                                             zn::pages::showResult(shown, "清除失败",
                                                                                   error.description, true);
                                                     })](objc::Object*) {
            confirm();
        }).get()));
    page->present(alert.get());
}

void askToClear(Panel* page) {
    zn::pages::present(page, "高风险操作", "将删除当前 App 的 Documents 与 Library 数据，且不可恢复。",
                       {{"取消", UIAlertActionStyle::cancel},
                        {"继续", UIAlertActionStyle::destructive, onPage(page, askForClearCode)}});
}

void showNotes(Panel* page) {
    zn::pages::present(page, "功能说明", kNotes, {{"我知道了"}});
}

objc::Ref<CSSettingItem> action(Panel* page, const char* title, const char* icon, const char* color,
                                const char* detail, void (*act)(Panel*)) {
    auto item = CSSettingItem::actionItem(title, icon, UIColor::named(color).get(), onPage(page, act));
    if (*detail) item->setDetail(detail);
    return item;
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(Panel::staticClass(), self, cmd);
    auto* page = static_cast<Panel*>(self);
    page->configureAppearance("文件管理");
    auto notes = action(page, "查看功能说明", "info.circle", "systemBlueColor", "", showNotes);
    notes->setCellConfigurationBlock([](objc::Object* cell) {
        if (auto* row = objc::cast<CSSettingTableViewCell>(cell)) row->setShouldAlignRight(true);
    });
    page->setSections(
        {CSSettingSection::make(
             "文件工具",
             {action(page, "文件浏览器", "folder", "systemBlueColor", "浏览沙盒文件与目录", openBrowser),
              action(page, "数据存档", "archivebox", "systemIndigoColor", "备份 / 恢复 Documents 与 Library",
                     showArchiveMenu),
              action(page, "清除数据", "trash", "systemRedColor", "高风险：清空沙盒业务数据", askToClear)}),
         CSSettingSection::make("说明", {notes})});
}

}  // namespace

objc::Class ZNFileManagerPanelViewController::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<Panel>("ZNFileManagerPanelViewController",
                                                             CSCardTableViewController::staticClass())
                                       .method("viewDidLoad", viewDidLoad)
                                       .get();
    return cls;
}

objc::Ref<ZNFileManagerPanelViewController> ZNFileManagerPanelViewController::make() {
    return objc::cast<Panel>(CSCardTableViewController::make(staticClass()));
}

namespace {
[[maybe_unused]] const objc::Class registered = ZNFileManagerPanelViewController::staticClass();
}  // namespace
