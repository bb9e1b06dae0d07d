/*
 * Builds the font settings page as card sections, rebuilt from scratch by reloadFonts on load, on
 * each appearance and after every change. The picked font lives in user defaults as a path and a
 * face name. apply and remove write those keys, the switch writes its own key, and the row whose
 * path equals the stored path is marked. Every closure given to a row or alert holds the page
 * weakly and does nothing once the page is gone.
 */
#include "module/fonts/font_settings_page.h"

#include "module/core/config/config_keys.h"
#include "module/fonts/font_library.h"
#include "module/settings/page_alerts.h"
#include "platform/defaults/user_defaults.h"
#include "platform/files/file_manager.h"
#include "platform/foundation/uttype.h"
#include "platform/network/url.h"
#include "platform/services/process_exit.h"
#include "platform/uikit/document_picker.h"

namespace {

using zn::fonts::LibraryEntry;
using zn::pages::Choice;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// An empty string means no font is picked; the switch handler and the check mark both depend on
// that.
std::string pickedPath() {
    objc::Ref<NSString> path = defaults().stringForKey(kZNConfigCustomFontPath->utf8());
    return path ? path->utf8() : std::string();
}

// Restarting is offered, not forced: "稍后再说" only dismisses the alert, and the stored settings wait
// for the next launch.
void askToRestart(UIViewController* page) {
    zn::pages::present(page, "配置更新", "字体设置已更改。立即重启微信以加载新字体？",
                       {{"立即重启", UIAlertActionStyle::destructive,
                         [] {
                             // What was stored must reach the disk before the process goes.
                             defaults().synchronize();
                             services::exitProcess(0);
                         }},
                        {"稍后再说", UIAlertActionStyle::cancel}});
}

// The page is the picker's delegate, so the chosen URLs arrive in pickedDocuments below, several
// at a time since multiple selection is on.
void openPicker(CSFontSettingsViewController* page) {
    auto types = NSArray::make(
        {UTType::withIdentifier("public.truetype-font"), UTType::withIdentifier("public.opentype-font")});
    auto picker = UIDocumentPickerViewController::make(types, true);
    picker->setAllowsMultipleSelection(true);
    picker->setDelegate(page);
    page->present(picker.get());
}

// The path and face name are stored together and flushed before the restart question, so an
// immediate restart finds both. An entry that read as no font stores an empty name beside its
// path.
void apply(CSFontSettingsViewController* page, const LibraryEntry& entry) {
    defaults().setObject(NSString::make(entry.path), kZNConfigCustomFontPath->utf8());
    defaults().setObject(NSString::make(entry.psName), kZNConfigCustomFontName->utf8());
    defaults().synchronize();
    page->reloadFonts();
    askToRestart(page);
}

// The stored choice is cleared only when it points at this file, so deleting another entry leaves
// the applied font alone. The file is removed either way, and the result of the removal is not
// checked.
void remove(CSFontSettingsViewController* page, const LibraryEntry& entry) {
    if (entry.path == pickedPath()) {
        defaults().removeObjectForKey(kZNConfigCustomFontPath->utf8());
        defaults().removeObjectForKey(kZNConfigCustomFontName->utf8());
        defaults().synchronize();
    }
    files::removeItem(entry.path);
    page->reloadFonts();
}

// Each action captures a copy of the entry, so it acts on the file that was shown when the sheet
// opened, even if the library is listed again in the meantime.
void manage(CSFontSettingsViewController* page, const LibraryEntry& entry) {
    objc::WeakRef<CSFontSettingsViewController> weak(page);
    auto onPage = [weak, entry](void (*act)(CSFontSettingsViewController*, const LibraryEntry&)) {
        return [weak, entry, act] {
            if (auto shown = weak.lock()) act(shown.get(), entry);
        };
    };
    zn::pages::present(page, "字体管理", entry.displayName,
                       {{"确认应用此字体", UIAlertActionStyle::normal, onPage(apply)},
                        {"删除此字体文件", UIAlertActionStyle::destructive, onPage(remove)},
                        {"取消", UIAlertActionStyle::cancel}},
                       UIAlertControllerStyle::actionSheet);
}

void showGuide(UIViewController* page) {
    zn::pages::present(page, "字体加载指南",
                       "1. 导入 .ttf 或 .otf 字体文件；\n2. 点击列表项，选择“确认应用”；\n3. "
                       "之后请手动或点击重启以全局应用。",
                       {{"已知晓"}});
}

std::vector<objc::Ref<CSSettingSection>> buildSections(CSFontSettingsViewController* page) {
    objc::WeakRef<CSFontSettingsViewController> weak(page);
    // Wraps a page function in an action that resolves the weak page when tapped and skips the
    // call if the page is gone.
    auto onPage = [weak](void (*act)(CSFontSettingsViewController*)) {
        return [weak, act] {
            if (auto shown = weak.lock()) act(shown.get());
        };
    };
    // The stored switch value decides the whole layout: when it is off, only the first section is
    // built, and both the library and the guide are hidden.
    const bool on = defaults().boolForKey(kZNConfigCustomFontEnabled->utf8());
    std::vector<objc::Ref<CSSettingSection>> sections;
    sections.push_back(CSSettingSection::make(
        "主要选项",
        {CSSettingItem::switchItem("启用扩展字体库", "textformat.size",
                                   UIColor::named("systemTealColor").get(), on,
                                   [weak](bool enabled) {
                                       // The value is written before the rebuild so that
                                       // buildSections reads the new state. The restart question
                                       // is asked only when a font is already picked, because with
                                       // none there is nothing to load or drop.
                                       defaults().setBool(enabled, kZNConfigCustomFontEnabled->utf8());
                                       auto shown = weak.lock();
                                       if (!shown) return;
                                       shown->reloadFonts();
                                       if (!pickedPath().empty()) askToRestart(shown.get());
                                   }),
         CSSettingItem::actionItem("导入外部字体文件", "plus.rectangle.on.folder",
                                   UIColor::named("systemGreenColor").get(), onPage(openPicker))}));
    if (!on) return sections;

    // listLibrary reads every font file to get its name, so each rebuild costs one full read per
    // file.
    std::vector<LibraryEntry> library = zn::fonts::listLibrary();
    if (!library.empty()) {
        const std::string picked = pickedPath();
        std::vector<objc::Ref<CSSettingItem>> items;
        for (const LibraryEntry& entry : library) {
            auto item = CSSettingItem::actionItem(entry.displayName, "doc.text.fill",
                                                  UIColor::named("systemIndigoColor").get(), [weak, entry] {
                                                      if (auto shown = weak.lock())
                                                          manage(shown.get(), entry);
                                                  });
            // Rows are matched by full path, so if the picked file was deleted outside the page,
            // no row is marked.
            item->setDetail(entry.path == picked ? "✅" : "");
            items.push_back(item);
        }
        sections.push_back(CSSettingSection::make("本地字体库 (管理)", std::move(items)));
    }
    sections.push_back(CSSettingSection::make(
        "其他辅助", {CSSettingItem::actionItem("功能指南与说明", "questionmark.circle",
                                               UIColor::named("systemOrangeColor").get(), [weak] {
                                                   if (auto shown = weak.lock()) showGuide(shown.get());
                                               })}));
    return sections;
}

// These methods are registered only on CSFontSettingsViewController, so self is always one of its
// instances here.
CSFontSettingsViewController* fontPage(objc::Object* self) {
    return static_cast<CSFontSettingsViewController*>(self);
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    // The superclass runs first; reloadFonts then finds the view loaded and reloads the table.
    objc::sendSuper<void>(CSFontSettingsViewController::staticClass(), self, cmd);
    fontPage(self)->configureAppearance("内置字体加载");
    fontPage(self)->reloadFonts();
}

void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    objc::sendSuper<void(bool)>(CSFontSettingsViewController::staticClass(), self, cmd, animated);
    // Rebuilding on every appearance picks up files that were added or removed while the page was
    // away.
    fontPage(self)->reloadFonts();
}

void pickedDocuments(objc::Object* self, objc::SEL, objc::Object*, objc::Object* urls) {
    auto* list = objc::cast<NSArray>(urls);
    for (const objc::Ref<>& item : list ? list->items() : std::vector<objc::Ref<>>{}) {
        auto* url = objc::cast<NSURL>(item.get());
        if (!url) continue;
        // Access is opened around each copy and closed only when opening succeeded. Import
        // failures are ignored, and the list is rebuilt once after all the URLs.
        const bool opened = objc::send<bool>(url, "startAccessingSecurityScopedResource");
        zn::fonts::importFont(url->path());
        if (opened) objc::send<void>(url, "stopAccessingSecurityScopedResource");
    }
    fontPage(self)->reloadFonts();
}

}  // namespace

objc::Class CSFontSettingsViewController::staticClass() {
    // The class is built once, on the first call, as a runtime subclass whose three methods are
    // the functions above.
    static const objc::Class cls =
        objc::ClassBuilder<CSFontSettingsViewController>("CSFontSettingsViewController",
                                                         CSCardTableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .method("viewWillAppear:", viewWillAppear)
            .method("documentPicker:didPickDocumentsAtURLs:", pickedDocuments)
            .get();
    return cls;
}

objc::Ref<CSFontSettingsViewController> CSFontSettingsViewController::make() {
    return objc::cast<CSFontSettingsViewController>(CSCardTableViewController::make(staticClass()));
}

void CSFontSettingsViewController::reloadFonts() {
    setSections(buildSections(this));
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
// Building the class during static initialization registers it with the runtime by name before any
// lookup.
[[maybe_unused]] const objc::Class registered = CSFontSettingsViewController::staticClass();
}  // namespace
