#pragma once
// ZNFileBrowserViewController: one folder of the sandbox at a time, walked into and back up to the root;
// single items act through swipe actions, selections through batch mode, and copies and moves finish in
// the folder the user walks to. Packing, unpacking and uploads run in the background while the screen
// shows itself busy.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "module/files/file_entry.h"
#include "platform/uikit/activity_indicator_view.h"
#include "platform/uikit/table_view_controller.h"

class ZNFileBrowserViewController : public UITableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<ZNFileBrowserViewController> make(const std::string& path);

    const std::string& currentPath() const { return currentPath_; }
    const std::vector<objc::Ref<ZNFileEntry>>& entries() const { return entries_; }
    bool batchMode() const { return batchMode_; }
    bool destinationMode() const { return destinationMode_; }
    bool isBusy() const { return busy_; }

    void reload();

private:
    friend struct BrowserScreen;
    std::string rootPath_;
    std::string currentPath_;
    std::vector<objc::Ref<ZNFileEntry>> entries_;
    bool batchMode_ = false;
    std::set<long> selectedRows_;
    bool destinationMode_ = false;
    bool copyMode_ = false;
    std::string singlePendingPath_;
    std::vector<std::string> pendingPaths_;
    bool busy_ = false;
    objc::Ref<UIActivityIndicatorView> indicator_;
};

namespace zn::browser {

// The archive's file name for what was typed: "archive.tar" for nothing, ".tar" added unless it ends so
// (letter case counts). Nothing for a name that is no file name ("/" in it, ".", "..").
std::optional<std::string> packArchiveName(std::string_view typed);
// Whether a name ends in ".tar" in any letter case.
bool isTarName(std::string_view name);

}  // namespace zn::browser
