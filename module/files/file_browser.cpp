#include "module/files/file_browser.h"

#include <cctype>
#include <cstdio>

#include "module/files/file_manager_core.h"
#include "module/settings/page_alerts.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/uttype.h"
#include "platform/network/url.h"
#include "platform/text/byte_count.h"
#include "platform/text/date_formatter.h"
#include "platform/text/trim.h"
#include "platform/uikit/activity_view_controller.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/document_picker.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"

namespace zn::browser {

std::optional<std::string> packArchiveName(std::string_view typed) {
    std::string name(text::trimWhitespaceAndNewlines(typed));
    if (name.empty()) name = "archive.tar";
    if (name == "." || name == ".." || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return std::nullopt;
    if (!name.ends_with(".tar")) name += ".tar";
    return name;
}

bool isTarName(std::string_view name) {
    if (name.size() < 4) return false;
    std::string ending(name.substr(name.size() - 4));
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending == ".tar";
}

}  // namespace zn::browser

using Browser = ZNFileBrowserViewController;
using zn::pages::Choice;

struct BrowserScreen {
    static Browser* browser(objc::Object* self) { return static_cast<Browser*>(self); }
    static ZNFileManagerCore& core() { return *ZNFileManagerCore::shared(); }

    // A callback that reaches the screen only while it is there.
    template <class Act>
    static std::function<void()> onScreen(Browser* screen, Act act) {
        return [weak = objc::WeakRef<Browser>(screen), act] {
            if (auto shown = weak.lock()) act(shown.get());
        };
    }

    static objc::Ref<UIBarButtonItem> button(Browser* screen, std::string_view title, const char* action,
                                             UIBarButtonItemStyle style = UIBarButtonItemStyle::plain) {
        return UIBarButtonItem::make(title, screen, objc::sel(action), style);
    }

    // ---- the bars

    static void showNormalBar(Browser* screen) {
        auto item = screen->navigationItem();
        auto add = UIBarButtonItem::make(UIImage::systemImage("plus").get(), screen, objc::sel("zn_add:"));
        item->setRightBarButtonItems({add, button(screen, "选择", "zn_select:")});
        item->setLeftBarButtonItems({button(screen, "返回", "zn_back:")});
        screen->setToolbarItems({});
        if (auto navigation = screen->navigationController()) navigation->setToolbarHidden(true);
    }

    static void showDestinationBar(Browser* screen) {
        auto item = screen->navigationItem();
        item->setRightBarButtonItems({button(screen, "确定", "zn_confirm:", UIBarButtonItemStyle::done),
                                      button(screen, "取消", "zn_cancelPending:")});
        item->setLeftBarButtonItems({button(screen, "返回", "zn_back:")});
    }

    static void showBatchBar(Browser* screen) {
        auto item = screen->navigationItem();
        item->setRightBarButtonItems({button(screen, "完成", "zn_done:")});
        item->setLeftBarButtonItems(
            {button(screen, "全选", "zn_selectAll:"), button(screen, "取消全选", "zn_selectNone:")});
        auto space = [] { return UIBarButtonItem::make(UIBarButtonSystemItem::flexibleSpace); };
        screen->setToolbarItems({button(screen, "复制", "zn_batchCopy:"), space(),
                                 button(screen, "移动", "zn_batchMove:"), space(),
                                 button(screen, "压缩", "zn_batchPack:"), space(),
                                 button(screen, "删除", "zn_batchDelete:")});
        if (auto navigation = screen->navigationController()) navigation->setToolbarHidden(false);
    }

    // ---- modes

    static void setBatchMode(Browser* screen, bool on) {
        screen->batchMode_ = on;
        screen->selectedRows_.clear();
        screen->tableView()->setEditing(on, true);
        if (on) return showBatchBar(screen);
        showNormalBar(screen);
    }

    static void cancelPending(Browser* screen) {
        screen->destinationMode_ = false;
        screen->copyMode_ = false;
        screen->singlePendingPath_.clear();
        screen->pendingPaths_.clear();
        showNormalBar(screen);
    }

    static void startPending(Browser* screen, bool copy, std::string single, std::vector<std::string> batch) {
        screen->copyMode_ = copy;
        screen->singlePendingPath_ = std::move(single);
        screen->pendingPaths_ = std::move(batch);
        screen->destinationMode_ = true;
        showDestinationBar(screen);
        const bool isBatch = !screen->pendingPaths_.empty();
        zn::pages::showResult(
            screen, "选择目标位置",
            std::string(isBatch ? "进入目标目录后点击右上角确定完成" : "进入目标目录后点击确定") +
                (copy ? "复制" : "移动"));
    }

    // The selected rows that still name an entry.
    static std::vector<std::string> selectedPaths(const Browser* screen) {
        std::vector<std::string> paths;
        for (long row : screen->selectedRows_)
            if (row >= 0 && row < static_cast<long>(screen->entries_.size()))
                paths.push_back(screen->entries_[static_cast<std::size_t>(row)]->fullPath());
        return paths;
    }

    static void setBusy(Browser* screen, bool busy) {
        screen->busy_ = busy;
        screen->view()->setUserInteractionEnabled(!busy);
        if (busy) return screen->indicator_->startAnimating();
        screen->indicator_->stopAnimating();
    }

    // Work on a background queue, then `finish` on the main queue if the screen is still there.
    template <class Result>
    static void inBackground(Browser* screen, std::function<Result()> work,
                             std::function<void(Browser*, const Result&)> finish) {
        setBusy(screen, true);
        objc::WeakRef<Browser> weak(screen);
        dispatch::globalQueue().async([weak, work = std::move(work), finish = std::move(finish)] {
            Result result = work();
            dispatch::mainQueue().async([weak, finish, result] {
                auto shown = weak.lock();
                if (!shown) return;
                setBusy(shown.get(), false);
                finish(shown.get(), result);
            });
        });
    }

    // ---- navigation

    static void walkTo(Browser* screen, std::string path) {
        screen->currentPath_ = std::move(path);
        screen->selectedRows_.clear();
        screen->reload();
    }

    static void close(Browser* screen) {
        if (auto navigation = screen->navigationController())
            navigation->pop();
        else
            screen->dismiss();
    }

    static void back(objc::Object* self, objc::SEL, objc::Object*) {
        Browser* screen = browser(self);
        const std::string parent = files::deletingLastPathComponent(screen->currentPath_);
        const bool atRoot = screen->currentPath_ == screen->rootPath_;
        if (!atRoot && parent.starts_with(screen->rootPath_)) return walkTo(screen, parent);
        if (screen->destinationMode_) return cancelPending(screen);
        close(screen);
    }

    static void showInfo(Browser* screen, const ZNFileEntry& entry) {
        const std::string size = entry.directory()
                                     ? "文件夹"
                                     : text::formatFileByteCount(static_cast<std::int64_t>(entry.fileSize()));
        const std::string date =
            entry.modifiedDate()
                ? text::DateFormatter("yyyy-MM-dd HH:mm:ss")
                      .format(std::chrono::duration<double>(entry.modifiedDate()->time_since_epoch()).count())
                : "-";
        zn::pages::showResult(screen, "文件信息",
                              "名称: " + entry.name() + "\n大小: " + size + "\n修改时间: " + date);
    }

    // ---- single items

    static void newFolder(Browser* screen) {
        askForName(screen, "新建文件夹", "输入文件夹名称", "", "文件夹名称", "创建",
                   [](Browser* shown, std::string name) {
                       if (name.empty()) return;
                       files::Error error;
                       if (!core().createFolderNamed(name, shown->currentPath_, &error))
                           return zn::pages::showResult(shown, "创建失败", error.description, true);
                       shown->reload();
                   });
    }

    static void rename(Browser* screen, objc::Ref<ZNFileEntry> entry) {
        askForName(screen, "重命名", "输入新名称", entry->name(), "", "确定",
                   [entry](Browser* shown, std::string name) {
                       if (name.empty() || name == entry->name()) return;
                       files::Error error;
                       if (!core().renameItemAtPath(entry->fullPath(), name, &error))
                           return zn::pages::showResult(shown, "重命名失败", error.description, true);
                       shown->reload();
                   });
    }

    static void remove(Browser* screen, objc::Ref<ZNFileEntry> entry) {
        zn::pages::present(
            screen, "确认删除", "确定删除 " + entry->name() + " 吗？",
            {{"取消", UIAlertActionStyle::cancel},
             {"删除", UIAlertActionStyle::destructive, onScreen(screen, [entry](Browser* shown) {
                  files::Error error;
                  if (!core().deleteItemAtPath(entry->fullPath(), &error))
                      return zn::pages::showResult(shown, "删除失败", error.description, true);
                  shown->reload();
              })}});
    }

    static void unpack(Browser* screen, objc::Ref<ZNFileEntry> entry) {
        zn::pages::present(
            screen, "解压文件", "确定解压 " + entry->name() + " 吗？",
            {{"取消", UIAlertActionStyle::cancel},
             {"解压", UIAlertActionStyle::normal, onScreen(screen, [entry](Browser* shown) {
                  const std::string archive = entry->fullPath(), destination = shown->currentPath_;
                  inBackground<files::Error>(
                      shown,
                      [archive, destination] {
                          files::Error error;
                          core().extractTarAtPath(archive, destination, &error);
                          return error;
                      },
                      [](Browser* again, const files::Error& error) {
                          if (error.code != 0)
                              return zn::pages::showResult(again, "解压失败", error.description, true);
                          again->reload();
                          zn::pages::showResult(again, "解压成功", "");
                      });
              })}});
    }

    static void share(Browser* screen, const ZNFileEntry& entry) {
        screen->present(
            UIActivityViewController::make(NSArray::make({NSURL::fileURL(entry.fullPath())})).get());
    }

    // ---- uploads

    static void upload(Browser* screen) {
        objc::Ref<UTType> type = UTType::withIdentifier("public.item");
        if (!type) type = UTType::withIdentifier("public.data");
        if (!type) return zn::pages::showResult(screen, "不可用", "当前系统不支持文件类型选择");
        auto picker = UIDocumentPickerViewController::make(NSArray::make({type}), true);
        picker->setAllowsMultipleSelection(true);
        picker->setDelegate(screen);
        screen->present(picker.get());
    }

    static void pickedDocuments(objc::Object* self, objc::SEL, objc::Object*, objc::Object* urls) {
        std::vector<std::string> paths;
        if (auto* list = objc::cast<NSArray>(urls))
            for (const objc::Ref<>& item : list->items())
                if (auto* url = objc::cast<NSURL>(item.get())) paths.push_back(url->path());
        if (paths.empty()) return;
        const std::string folder = browser(self)->currentPath_;
        inBackground<long>(
            browser(self),
            [paths, folder] {
                long copied = 0;
                for (const std::string& path : paths) copied += core().copyItemAtPath(path, folder);
                return copied;
            },
            [count = paths.size()](Browser* shown, const long& copied) {
                shown->reload();
                zn::pages::showResult(shown, "上传结果",
                                      "成功 " + std::to_string(copied) + "/" + std::to_string(count));
            });
    }

    // ---- batches

    static bool requireSelection(Browser* screen) {
        if (!selectedPaths(screen).empty()) return true;
        zn::pages::showResult(screen, "提示", "请先选择文件");
        return false;
    }

    static void batchTransfer(Browser* screen, bool copy) {
        if (!requireSelection(screen)) return;
        std::vector<std::string> paths = selectedPaths(screen);
        setBatchMode(screen, false);
        startPending(screen, copy, "", std::move(paths));
    }

    static void batchDelete(Browser* screen) {
        if (!requireSelection(screen)) return;
        const std::vector<std::string> paths = selectedPaths(screen);
        zn::pages::present(
            screen, "确认删除", "确定要删除 " + std::to_string(paths.size()) + " 个项目吗？",
            {{"取消", UIAlertActionStyle::cancel},
             {"删除", UIAlertActionStyle::destructive, onScreen(screen, [paths](Browser* shown) {
                  for (const std::string& path : paths) core().deleteItemAtPath(path);
                  setBatchMode(shown, false);
                  shown->reload();
              })}});
    }

    // Written beside the target and renamed over it when whole: a selected file of the same name is read
    // as it was, and a failure leaves the old file in place.
    static files::Error pack(const std::vector<std::string>& paths, const std::string& target) {
        files::Error error;
        const std::string folder = files::deletingLastPathComponent(target);
        const std::string partial =
            core().uniquePathForName("." + files::lastPathComponent(target) + ".partial", folder);
        if (!core().createTarAtPath(partial, paths, &error)) {
            files::removeItem(partial);
            return error;
        }
        if (std::rename(partial.c_str(), target.c_str()) != 0) {
            files::removeItem(partial);
            files::fail(&error, files::kErrorWriteUnknown, "无法写入 " + files::lastPathComponent(target));
        }
        return error;
    }

    static void batchPack(Browser* screen) {
        if (!requireSelection(screen)) return;
        askForName(
            screen, "创建压缩包", "输入压缩包名称", "archive.tar", "", "压缩",
            [](Browser* shown, std::string typed) {
                std::optional<std::string> name = zn::browser::packArchiveName(typed);
                if (!name) return zn::pages::showResult(shown, "压缩失败", "名称无效");
                const std::vector<std::string> paths = selectedPaths(shown);
                const std::string target = files::appendingPathComponent(shown->currentPath_, *name);
                inBackground<files::Error>(
                    shown, [paths, target] { return pack(paths, target); },
                    [name = *name](Browser* again, const files::Error& error) {
                        if (error.code != 0)
                            return zn::pages::showResult(again, "压缩失败", error.description, true);
                        setBatchMode(again, false);
                        again->reload();
                        zn::pages::showResult(again, "压缩成功", name);
                    });
            },
            false);
    }

    // ---- destination

    static void confirm(objc::Object* self, objc::SEL, objc::Object*) {
        Browser* screen = browser(self);
        std::vector<std::string> items = screen->pendingPaths_;
        if (items.empty() && !screen->singlePendingPath_.empty()) items.push_back(screen->singlePendingPath_);
        const bool copy = screen->copyMode_;
        cancelPending(screen);
        if (items.empty()) return;
        long done = 0;
        for (const std::string& item : items)
            done += copy ? core().copyItemAtPath(item, screen->currentPath_)
                         : core().moveItemAtPath(item, screen->currentPath_);
        screen->reload();
        zn::pages::showResult(screen, "操作完成",
                              std::string(copy ? "复制" : "移动") + " " + std::to_string(done) + "/" +
                                  std::to_string(items.size()) + " 个项目");
    }

    // ---- alerts with a name field

    // The trimmed text goes to `done`; `trim` false hands it over as typed.
    static void askForName(Browser* screen, std::string_view title, std::string_view message,
                           std::string_view initial, std::string_view placeholder,
                           std::string_view confirmTitle, std::function<void(Browser*, std::string)> done,
                           bool trim = true) {
        auto alert = UIAlertController::make(title, message);
        alert->addTextField(
            Block<void(objc::Object*)>::make([initial = std::string(initial),
                                              placeholder = std::string(placeholder)](objc::Object* field) {
                auto* text = objc::cast<UITextField>(field);
                text->setText(initial);
                text->setPlaceholder(placeholder);
            }).get());
        objc::WeakRef<UIAlertController> weakAlert(alert.get());
        alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
        alert->addAction(UIAlertAction::make(
            confirmTitle, UIAlertActionStyle::normal,
            Block<void(objc::Object*)>::make([weakAlert, trim,
                                              act = onScreen(screen, [weakAlert, trim, done](Browser* shown) {
                                                  auto shownAlert = weakAlert.lock();
                                                  std::string typed =
                                                      shownAlert && !shownAlert->textFields().empty()
                                                          ? shownAlert->textFields()[0]->text()
                                                          : std::string();
                                                  if (trim) typed = text::trimWhitespaceAndNewlines(typed);
                                                  done(shown, typed);
                                              })](objc::Object*) {
                act();
            }).get()));
        screen->present(alert.get());
    }

    // ---- the runtime face

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Browser::staticClass(), self, cmd);
        Browser* screen = browser(self);
        screen->tableView()->setAllowsMultipleSelectionDuringEditing(true);
        screen->indicator_ = UIActivityIndicatorView::make();
        screen->view()->addSubview(screen->indicator_.get());
        showNormalBar(screen);
        screen->reload();
    }

    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long) {
        return static_cast<long>(browser(self)->entries_.size());
    }

    static objc::Ref<> cellForRow(objc::Object* self, objc::SEL, objc::Object* table, NSIndexPath* path) {
        const ZNFileEntry& entry = *browser(self)->entries_.at(static_cast<std::size_t>(path->row()));
        auto cell = objc::cast<UITableView>(table)->dequeueReusableCell("ZNFileCell");
        if (!cell) cell = UITableViewCell::make("ZNFileCell", UITableViewCellStyle::value1);
        cell->textLabel()->setText(entry.name());
        const bool tar = zn::browser::isTarName(entry.name());
        const char* symbol = entry.directory() ? "folder.fill" : tar ? "doc.zipper" : "doc.fill";
        const char* colour = entry.directory() ? "systemBlueColor"
                             : tar             ? "systemRedColor"
                                               : "systemGrayColor";
        cell->imageView()->setImage(UIImage::systemImage(symbol).get());
        cell->imageView()->setTintColor(UIColor::named(colour).get());
        cell->detailTextLabel()->setText(
            entry.directory() ? "文件夹"
                              : text::formatFileByteCount(static_cast<std::int64_t>(entry.fileSize())));
        cell->setAccessoryType(entry.directory() ? UITableViewCellAccessoryType::disclosureIndicator
                                                 : UITableViewCellAccessoryType::none);
        return cell;
    }

    static void didSelectRow(objc::Object* self, objc::SEL, objc::Object* table, NSIndexPath* path) {
        Browser* screen = browser(self);
        if (screen->batchMode_) {
            screen->selectedRows_.insert(path->row());
            return;
        }
        objc::cast<UITableView>(table)->deselectRow(path);
        objc::Ref<ZNFileEntry> entry = screen->entries_.at(static_cast<std::size_t>(path->row()));
        if (entry->directory()) return walkTo(screen, entry->fullPath());
        if (screen->destinationMode_)
            return zn::pages::showResult(screen, "提示", "请选择文件夹作为目标位置");
        showInfo(screen, *entry);
    }

    static void didDeselectRow(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* path) {
        browser(self)->selectedRows_.erase(path->row());
    }

    static objc::Ref<> trailingActions(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* path) {
        Browser* screen = browser(self);
        objc::Ref<ZNFileEntry> entry = screen->entries_.at(static_cast<std::size_t>(path->row()));
        auto action = [screen](std::string_view title, UIContextualActionStyle style, const char* colour,
                               std::function<void(Browser*)> act) {
            auto made = UIContextualAction::make(
                style, title,
                Block<UIContextualAction::Handler>::make([run = onScreen(screen, act)](
                                                             objc::Object*, objc::Object*,
                                                             objc::Object* completion) {
                    run();
                    invokeBlock(completion, true);
                }).get());
            if (colour) made->setBackgroundColor(UIColor::named(colour).get());
            return made;
        };
        std::vector<objc::Ref<UIContextualAction>> actions;
        actions.push_back(action("删除", UIContextualActionStyle::destructive, nullptr,
                                 [entry](Browser* shown) { remove(shown, entry); }));
        if (!entry->directory() && zn::browser::isTarName(entry->name()))
            actions.push_back(action("解压", UIContextualActionStyle::normal, "systemTealColor",
                                     [entry](Browser* shown) { unpack(shown, entry); }));
        actions.push_back(action("重命名", UIContextualActionStyle::normal, "systemOrangeColor",
                                 [entry](Browser* shown) { rename(shown, entry); }));
        actions.push_back(
            action("移动", UIContextualActionStyle::normal, "systemBlueColor",
                   [entry](Browser* shown) { startPending(shown, false, entry->fullPath(), {}); }));
        actions.push_back(
            action("复制", UIContextualActionStyle::normal, "systemPurpleColor",
                   [entry](Browser* shown) { startPending(shown, true, entry->fullPath(), {}); }));
        actions.push_back(action("分享", UIContextualActionStyle::normal, "systemGreenColor",
                                 [entry](Browser* shown) { share(shown, *entry); }));
        auto configuration = UISwipeActionsConfiguration::make(actions);
        configuration->setPerformsFirstActionWithFullSwipe(false);
        return configuration;
    }

    template <void (*act)(Browser*)>
    static void barAction(objc::Object* self, objc::SEL, objc::Object*) {
        act(browser(self));
    }

    static void selectAll(Browser* screen) {
        for (long row = 0; row < static_cast<long>(screen->entries_.size()); ++row) {
            screen->tableView()->selectRow(NSIndexPath::make(row, 0).get());
            screen->selectedRows_.insert(row);
        }
    }

    static void selectNone(Browser* screen) {
        for (long row : screen->selectedRows_)
            screen->tableView()->deselectRow(NSIndexPath::make(row, 0).get());
        screen->selectedRows_.clear();
    }

    static void enterBatchMode(Browser* screen) { setBatchMode(screen, true); }
    static void leaveBatchMode(Browser* screen) { setBatchMode(screen, false); }
    static void batchCopy(Browser* screen) { batchTransfer(screen, true); }
    static void batchMove(Browser* screen) { batchTransfer(screen, false); }

    static void showAddSheet(Browser* screen) {
        zn::pages::present(screen, "", "",
                           {{"新建文件夹", UIAlertActionStyle::normal, onScreen(screen, newFolder)},
                            {"上传文件", UIAlertActionStyle::normal, onScreen(screen, upload)},
                            {"取消", UIAlertActionStyle::cancel}},
                           UIAlertControllerStyle::actionSheet);
    }

    static objc::Class define() {
        return objc::ClassBuilder<Browser>("ZNFileBrowserViewController",
                                           UITableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .method("tableView:numberOfRowsInSection:", numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", cellForRow)
            .method("tableView:didSelectRowAtIndexPath:", didSelectRow)
            .method("tableView:didDeselectRowAtIndexPath:", didDeselectRow)
            .method("tableView:trailingSwipeActionsConfigurationForRowAtIndexPath:", trailingActions)
            .method("documentPicker:didPickDocumentsAtURLs:", pickedDocuments)
            .method("zn_back:", back)
            .method("zn_confirm:", confirm)
            .method("zn_add:", barAction<showAddSheet>)
            .method("zn_select:", barAction<enterBatchMode>)
            .method("zn_done:", barAction<leaveBatchMode>)
            .method("zn_cancelPending:", barAction<cancelPending>)
            .method("zn_selectAll:", barAction<selectAll>)
            .method("zn_selectNone:", barAction<selectNone>)
            .method("zn_batchCopy:", barAction<batchCopy>)
            .method("zn_batchMove:", barAction<batchMove>)
            .method("zn_batchPack:", barAction<batchPack>)
            .method("zn_batchDelete:", barAction<batchDelete>)
            .get();
    }
};

objc::Class ZNFileBrowserViewController::staticClass() {
    static const objc::Class cls = BrowserScreen::define();
    return cls;
}

objc::Ref<ZNFileBrowserViewController> ZNFileBrowserViewController::make(const std::string& path) {
    auto screen = objc::cast<Browser>(UITableViewController::make(UITableViewStyle::plain, staticClass()));
    screen->rootPath_ = ZNFileManagerCore::shared()->sandboxRootPath();
    screen->currentPath_ = path.empty() ? screen->rootPath_ : path;
    return screen;
}

void ZNFileBrowserViewController::reload() {
    files::Error error;
    entries_ = ZNFileManagerCore::shared()->contentsAtPath(currentPath_, &error);
    const std::string name = files::lastPathComponent(currentPath_);
    setTitle(currentPath_ == rootPath_ ? "沙盒根目录" : name.empty() ? "文件管理" : name);
    if (isViewLoaded()) tableView()->reloadData();
    if (error.code != 0) zn::pages::showResult(this, "读取失败", error.description, true);
}

namespace {
[[maybe_unused]] const objc::Class registered = ZNFileBrowserViewController::staticClass();
}  // namespace
