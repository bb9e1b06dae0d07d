/*
 * Tests the file browser screen by driving it as a user would, through simulated taps, swipes and
 * alert answers, then checking rows, alerts and files on disk. PackNames covers the pure naming
 * rule for new tar archives. The FileBrowser fixture pushes a browser onto a navigation stack and
 * adds helpers to read rows, find a row by entry name, swipe, select and wait for background work.
 * Copy and move take two steps: the action switches the browser into destination mode, the user
 * walks to a folder, and the bar's confirm button performs the operation. Packing, unpacking and
 * uploads run in the background, so those tests wait with finished() before checking.
 */
#include "module/files/file_browser.h"

#include <gmock/gmock.h>

#include "platform/uikit/document_picker.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/testing_pickers.h"
#include "platform/uikit/testing_tables.h"
#include "tests/module/files/files_fixture.h"
#include "tests/module/files/screens_fixture.h"

namespace zn::testing {
namespace {

using ::testing::ElementsAre;
namespace drive = uikit::testing;

// A blank name falls back to archive.tar and surrounding spaces are trimmed. .tar is appended
// unless the name already ends with it in that exact case, so "backup.TAR" becomes
// "backup.TAR.tar". Dot entries and names containing a slash give no name at all.
TEST(PackNames, FollowTheTypedName) {
    struct Case {
        const char* typed;
        std::optional<std::string> name;
    };
    for (const Case& c : {Case{"", "archive.tar"}, Case{"  ", "archive.tar"}, Case{"backup", "backup.tar"},
                          Case{"backup.tar", "backup.tar"}, Case{"backup.TAR", "backup.TAR.tar"},
                          Case{" a b ", "a b.tar"}, Case{".", std::nullopt}, Case{"..", std::nullopt},
                          Case{"a/b", std::nullopt}, Case{"/", std::nullopt}})
        EXPECT_EQ(browser::packArchiveName(c.typed), c.name) << c.typed;
}

class FileBrowser : public ScreensTest {
protected:
    void open(const std::string& folder = "") {
        // An empty folder opens the browser at its default, which WalksIntoFoldersAndBackToTheRoot
        // shows to be the sandbox root.
        browser_ = ZNFileBrowserViewController::make(folder.empty() ? "" : at(folder));
        show(UIViewController::make().get());  // the panel it is pushed from
        navigation_->push(browser_.get(), false);
        // Advances the test dispatch queue so work queued by the push has run before the test
        // inspects the screen.
        dispatch::advance(1);
    }
    UITableView* table() const { return browser_->tableView().get(); }

    // Each row as shown: its symbol, name and detail.
    std::vector<std::string> rows() const {
        std::vector<std::string> shown;
        // Lays the table out first so its rows are loaded before they are counted.
        table()->layoutIfNeeded();
        for (long row = 0; row < table()->numberOfRowsInSection(0); ++row) {
            auto cell = table()->cellForRow(NSIndexPath::make(row, 0).get());
            shown.push_back(cell->imageView()->image()->symbolName() + " " + cell->textLabel()->text() + " " +
                            cell->detailTextLabel()->text());
        }
        return shown;
    }
    // Looks the name up in the browser's entries rather than its cells; a missing name records a
    // failure and gives -1.
    long rowOf(std::string_view name) const {
        for (std::size_t row = 0; row < browser_->entries().size(); ++row)
            if (browser_->entries()[row]->name() == name) return static_cast<long>(row);
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    // Row swipes and selections as a finger makes them.
    void swipeAction(long row, std::string_view title) {
        drive::swipeRow(table(), NSIndexPath::make(row, 0).get());
        drive::tapSwipeAction(table(), title);
    }
    void select(std::vector<long> rowsToSelect) {
        drive::tapBarButton("选择");
        for (long row : rowsToSelect) drive::tapRow(table(), row);
    }
    // The "+" button shows a symbol, no title to find it by.
    void tapAdd() { objc::send<void(objc::id)>(browser_.get(), "zn_add:", nullptr); }
    bool finished() {
        // Passes when the busy flag clears within whatever wait eventually allows.
        return eventually([&] { return !browser_->isBusy(); });
    }

    objc::Ref<ZNFileBrowserViewController> browser_;
};

// Folders come first with a disclosure indicator. Sizes read as bytes or KB, so 2048 bytes show as
// 2 KB. The .TAR extension matches in any case, giving the archive symbol and the unpack action.
TEST_F(FileBrowser, ShowsFoldersFirstWithTheirSymbolsAndDetails) {
    write("home/Documents/b.txt", "12345");
    write("home/Documents/Backup.TAR", std::string(2048, 'x'));
    makeFolder("home/Documents/sub");
    open("home/Documents");
    EXPECT_EQ(browser_->title(), "Documents");
    EXPECT_THAT(rows(), ElementsAre("folder.fill sub 文件夹", "doc.fill b.txt 5 bytes",
                                    "doc.zipper Backup.TAR 2 KB"));
    EXPECT_EQ(table()->cellForRow(NSIndexPath::make(0, 0).get())->accessoryType(),
              UITableViewCellAccessoryType::disclosureIndicator);

    drive::swipeRow(table(), NSIndexPath::make(2, 0).get());
    std::vector<std::string> actions;
    for (const auto& action : table()->revealedSwipeActions()) actions.push_back(action->title());
    EXPECT_THAT(actions, ElementsAre("删除", "解压", "重命名", "移动", "复制", "分享"));
}

// Tapping a file shows its info alert; only the text before the modified time is compared, since
// that time varies from run to run.
TEST_F(FileBrowser, WalksIntoFoldersAndBackToTheRoot) {
    write("home/Documents/sub/x.txt", "x");
    open();
    EXPECT_EQ(browser_->title(), "沙盒根目录");
    drive::tapRow(table(), 0);  // Documents
    drive::tapRow(table(), 0);  // sub
    EXPECT_EQ(browser_->currentPath(), at("home/Documents/sub"));
    drive::tapRow(table(), 0);
    EXPECT_EQ(shownAlert().substr(0, shownAlert().find("修改时间")),
              "文件信息 / 名称: x.txt\n大小: 1 byte\n");
    drive::answerAlert("确定");
    // Back climbs one folder at a time; once at the root, a further back pops the browser itself.
    drive::tapBarButton("返回");
    drive::tapBarButton("返回");
    EXPECT_EQ(browser_->currentPath(), at("home"));
    drive::tapBarButton("返回");
    // Advances once more so the pop has taken effect before the top controller is checked.
    dispatch::advance(1);
    EXPECT_NE(navigation_->topViewController().get(), browser_.get());
}

// Back at the root would normally leave the browser, but in destination mode it only ends that
// mode and the browser stays on top.
TEST_F(FileBrowser, BackAtTheRootInDestinationModeCancelsInstead) {
    write("home/a.txt", "a");
    open();
    swipeAction(3, "复制");  // Documents, Library, tmp, a.txt
    EXPECT_EQ(shownAlert(), "选择目标位置 / 进入目标目录后点击确定复制");
    drive::answerAlert("确定");
    EXPECT_TRUE(browser_->destinationMode());
    drive::tapBarButton("返回");
    EXPECT_FALSE(browser_->destinationMode());
    EXPECT_EQ(navigation_->topViewController().get(), browser_.get());
}

// Each pass swipes, acknowledges the instruction, then confirms while still in Documents. Two
// copies give report(1).pdf and report(2).pdf, while moving into the folder it is already in
// reports 0 of 1 done.
TEST_F(FileBrowser, CopiesInPlaceMakeNumberedDuplicatesAndMovesThereFail) {
    write("home/Documents/report.pdf", "r");
    open("home/Documents");
    for (auto [action, result] :
         {std::pair{"复制", "操作完成 / 复制 1/1 个项目"}, std::pair{"复制", "操作完成 / 复制 1/1 个项目"},
          std::pair{"移动", "操作完成 / 移动 0/1 个项目"}}) {
        // The row is looked up each pass because "(" sorts before ".", so every new copy lands
        // above report.pdf and shifts its row down.
        swipeAction(rowOf("report.pdf"), action);
        drive::answerAlert("确定");
        drive::tapBarButton("确定");
        EXPECT_EQ(shownAlert(), result);
        drive::answerAlert("确定");
    }
    EXPECT_THAT(rows(), ElementsAre("doc.fill report(1).pdf 1 byte", "doc.fill report(2).pdf 1 byte",
                                    "doc.fill report.pdf 1 byte"));
}

// Rows 1 and 2 are a.txt and b.txt, after the folder. Move trades batch mode for destination mode,
// tapping row 0 walks into "into", and the confirm moves both files there.
TEST_F(FileBrowser, BatchMoveFinishesInTheFolderWalkedTo) {
    write("home/Documents/a.txt", "a");
    write("home/Documents/b.txt", "b");
    makeFolder("home/Documents/into");
    open("home/Documents");
    select({1, 2});
    std::vector<std::string> selected;
    for (const auto& path : table()->indexPathsForSelectedRows())
        selected.push_back(std::to_string(path->row()));
    EXPECT_THAT(selected, ElementsAre("1", "2"));
    drive::tapBarButton("移动");
    EXPECT_EQ(shownAlert(), "选择目标位置 / 进入目标目录后点击右上角确定完成移动");
    drive::answerAlert("确定");
    EXPECT_FALSE(browser_->batchMode());
    drive::tapRow(table(), 0);
    drive::tapBarButton("确定");
    EXPECT_EQ(shownAlert(), "操作完成 / 移动 2/2 个项目");
    EXPECT_TRUE(exists("home/Documents/into/a.txt") && exists("home/Documents/into/b.txt"));
}

// With nothing selected, each batch action only shows the prompt.
TEST_F(FileBrowser, AnEmptySelectionAsksForOne) {
    write("home/Documents/a.txt", "a");
    open("home/Documents");
    drive::tapBarButton("选择");
    for (const char* action : {"复制", "移动", "压缩", "删除"}) {
        drive::tapBarButton(action);
        EXPECT_EQ(shownAlert(), "提示 / 请先选择文件") << action;
        drive::answerAlert("确定");
    }
}

// Rows 0 and 2 were selected, but c.txt is gone after the reload, so delete counts only a.txt;
// afterwards batch mode has ended.
TEST_F(FileBrowser, SelectionsOfRowsGoneSinceAreIgnored) {
    write("home/Documents/a.txt", "a");
    write("home/Documents/b.txt", "b");
    write("home/Documents/c.txt", "c");
    open("home/Documents");
    select({0, 2});
    std::filesystem::remove(at("home/Documents/c.txt"));
    browser_->reload();
    drive::tapBarButton("删除");
    EXPECT_EQ(shownAlert(), "确认删除 / 确定要删除 1 个项目吗？");
    drive::answerAlert("删除");
    EXPECT_THAT(rows(), ElementsAre("doc.fill b.txt 1 byte"));
    EXPECT_FALSE(browser_->batchMode());
}

// The suggested name is archive.tar, the same as the selected file. The archive written over it
// must still hold that file's old content, and only the two original names may remain in the
// folder afterwards.
TEST_F(FileBrowser, PackingOverASelectedArchiveKeepsItsContent) {
    write("home/Documents/a.txt", "alpha");
    write("home/Documents/archive.tar", "the old archive");
    open("home/Documents");
    select({0, 1});  // a.txt, archive.tar
    drive::tapBarButton("压缩");
    EXPECT_EQ(drive::topAlert()->textFields()[0]->text(), "archive.tar");
    drive::answerAlert("压缩");
    // Busy right after the answer, with the screen's input blocked until the background work ends.
    EXPECT_TRUE(browser_->isBusy());
    EXPECT_FALSE(browser_->view()->isUserInteractionEnabled());
    ASSERT_TRUE(finished());
    EXPECT_EQ(shownAlert(), "压缩成功 / archive.tar");
    EXPECT_TRUE(browser_->view()->isUserInteractionEnabled());

    files::Error error;
    ASSERT_TRUE(
        ZNFileManagerCore::shared()->extractTarAtPath(at("home/Documents/archive.tar"), at("out"), &error));
    EXPECT_EQ(read("out/a.txt"), "alpha");
    EXPECT_EQ(read("out/archive.tar"), "the old archive");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(at("home/Documents")))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left.size(), 2u) << "no partial file stays";
}

// ".." gives no pack name, so the failure shows at once and no background work starts.
TEST_F(FileBrowser, APackNameThatIsNoFileNameIsRefused) {
    write("home/Documents/a.txt", "a");
    open("home/Documents");
    select({0});
    drive::tapBarButton("压缩");
    drive::topAlert()->textFields()[0]->setText("..");
    drive::answerAlert("压缩");
    EXPECT_EQ(shownAlert(), "压缩失败 / 名称无效");
    EXPECT_FALSE(browser_->isBusy());
}

TEST_F(FileBrowser, UnpacksATarInPlace) {
    // archiveBytes builds a tar holding one file in a subfolder; unpacking writes beside the tar,
    // creating x/.
    write("home/Documents/in.tar", archiveBytes({{"x/y.txt", tar::kTypeFile, "why"}}));
    open("home/Documents");
    swipeAction(0, "解压");
    EXPECT_EQ(shownAlert(), "解压文件 / 确定解压 in.tar 吗？");
    drive::answerAlert("解压");
    ASSERT_TRUE(finished());
    EXPECT_EQ(shownAlert(), "解压成功 / ");
    EXPECT_EQ(read("home/Documents/x/y.txt"), "why");
}

// The picker opens documents as copies. A picked name that already exists in the folder goes to
// its next free name instead of replacing the file there.
TEST_F(FileBrowser, UploadsLandUnderFreeNames) {
    write("home/Documents/a.txt", "here first");
    write("outside/a.txt", "uploaded");
    write("outside/b.txt", "b");
    open("home/Documents");
    tapAdd();
    drive::answerAlert("上传文件");
    auto picker = objc::cast<UIDocumentPickerViewController>(drive::topController().get());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->opensAsCopy());
    drive::pickDocuments({at("outside/a.txt"), at("outside/b.txt")});
    ASSERT_TRUE(finished());
    EXPECT_EQ(shownAlert(), "上传结果 / 成功 2/2");
    EXPECT_EQ(read("home/Documents/a.txt"), "here first");
    EXPECT_EQ(read("home/Documents/a(1).txt"), "uploaded");
}

// The typed folder name is trimmed, so " taken " clashes with the existing folder. The rename
// field starts with the current name.
TEST_F(FileBrowser, NewFolderAndRenameReportWhatFails) {
    makeFolder("home/Documents/taken");
    write("home/Documents/f.txt", "f");
    open("home/Documents");
    tapAdd();
    drive::answerAlert("新建文件夹");
    drive::typeInAlert(0, " taken ");
    drive::answerAlert("创建");
    EXPECT_EQ(shownAlert(), "创建失败 / 文件夹已存在");
    drive::answerAlert("确定");

    swipeAction(1, "重命名");
    EXPECT_EQ(drive::topAlert()->textFields()[0]->text(), "f.txt");
    drive::topAlert()->textFields()[0]->setText("g.txt");
    drive::answerAlert("确定");
    EXPECT_THAT(rows(), ElementsAre("folder.fill taken 文件夹", "doc.fill g.txt 1 byte"));
}

}  // namespace
}  // namespace zn::testing
