// The file tools and the font page: the "文件管理" panel and the "内置字体加载" page opened as the main panel
// will open them, the document picker handing a file over, and the sandbox's folders shown in short. The
// restart button of the font page ends the app's process: here that is printed, and the scenario goes on
// (a "restart" step starts the app again in the same home).
#include <filesystem>
#include <stdexcept>

#include "platform/files/sandbox_home.h"
#include "platform/foundation/foundation.h"
#include "platform/services/process_exit.h"
#include "platform/uikit/document_picker.h"
#include "platform/uikit/font.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "platform/uikit/testing_screen.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

// "page files", "page fonts"
void openFilesPanel(Phone& phone) {
    openModulePage(phone, "ZNFileManagerPanelViewController");
}
void openFontPage(Phone& phone) {
    openModulePage(phone, "CSFontSettingsViewController");
}

// "fonts import FILE": the document picker showing hands FILE over.
void importFont(Phone& phone, const std::string& file) {
    if (!objc::cast<UIDocumentPickerViewController>(uikit::testing::topController().get()))
        throw std::runtime_error("no document picker is showing: tap 导入外部字体文件 first");
    say(Source::device, "文件 picks " + fs::path(file).filename().string());
    uikit::testing::pickDocuments({file});
    if (auto top = phone.app().navigation().topViewController()) printModulePage(top.get());
}

void printLabelFonts(const UIView* view) {
    if (auto* label = objc::cast<UILabel>(const_cast<UIView*>(view)); label && !label->text().empty())
        if (auto font = label->font())
            say(Source::device, "  \"" + label->text() + "\" in " + font->fontName() + " " +
                                    std::to_string(static_cast<int>(font->pointSize())) + " pt");
    for (const auto& sub : view->subviews()) printLabelFonts(sub.get());
}

// "fonts labels": the fonts the labels on screen are drawn in.
void showLabelFonts() {
    say(Source::device, "labels on screen and their fonts:");
    printLabelFonts(uikit::testing::keyWindow().get());
}

void fonts(Phone& phone, const StepArgs& a) {
    if (a[0] == "import" && a.size() == 2) return importFont(phone, a[1]);
    if (a[0] == "labels" && a.size() == 1) return showLabelFonts();
    throw std::invalid_argument("fonts knows import FILE and labels, not " + joinedWords(a, 0));
}

// One line per item, two spaces per level; folders end in "/". The module's cache folder shows as itself,
// its archives one level down, their own folders not opened.
void listTree(const fs::path& folder, int depth, int maxDepth, const std::string& indent) {
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
        const bool folderEntry = entry.is_directory() && !entry.is_symlink();
        say(Source::device, indent + entry.path().filename().string() + (folderEntry ? "/" : ""));
        if (folderEntry && depth < maxDepth) listTree(entry.path(), depth + 1, maxDepth, indent + "  ");
    }
}

// "sandbox": the archive folder and the live Documents and Library, in short.
void showSandbox(Phone&, const StepArgs&) {
    const fs::path archives = fs::path(files::cachesDirectory()) / "MiniCrate" / "archives";
    say(Source::device, "Library/Caches/MiniCrate/archives/");
    if (fs::exists(archives)) listTree(archives, 0, 2, "  ");
    for (const char* live : {"Documents", "Library"}) {
        say(Source::device, std::string(live) + "/");
        const fs::path folder = fs::path(files::home()) / live;
        std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
        std::sort(entries.begin(), entries.end());
        for (const fs::directory_entry& entry : entries) {
            if (entry.path().filename() == "Caches" || entry.path().filename() == "Preferences") {
                say(Source::device, "  " + entry.path().filename().string() + "/ …");
                // The module's own folder there holds the imported fonts.
                if (const fs::path own = entry.path() / "Zephyrnook"; fs::is_directory(own)) {
                    say(Source::device, "    Zephyrnook/");
                    listTree(own, 0, 2, "      ");
                }
                continue;
            }
            say(Source::device, "  " + entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
            if (entry.is_directory() && !entry.is_symlink()) listTree(entry.path(), 1, 2, "    ");
        }
    }
}

const bool exitWatched = [] {
    services::setExitHandler(
        [](int status) { say(Source::host, "the app quits (exit status " + std::to_string(status) + ")"); });
    return true;
}();

const PageRegistration filesPage{"files", openFilesPanel};
const PageRegistration fontsPage{"fonts", openFontPage};

const StepRegistration steps{
    {"fonts", {1, true, fonts}},
    {"sandbox", {0, false, showSandbox}},
};

}  // namespace
}  // namespace sim
