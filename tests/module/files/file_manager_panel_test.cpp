/*
 * Tests the file manager panel: first the pure check of the clearing confirmation word, then the
 * panel's settings items driven through their actions and the alerts they show. tapItem searches
 * every section for an item by title and runs its action, and archiveMenu opens the archive item
 * and answers its menu. The archive and clearing flows are checked end to end against the files on
 * disk.
 */
#include "module/files/file_manager_panel.h"

#include <gmock/gmock.h>

#include "module/files/file_browser.h"
#include "module/settings/setting_item.h"
#include "tests/module/files/screens_fixture.h"

namespace zn::testing {
namespace {

using ::testing::ElementsAre;
namespace drive = uikit::testing;

// The typed text is trimmed of surrounding whitespace, a newline included, and compared with CLEAR
// ignoring case; inner spaces, extra characters or repetition fail.
TEST(ClearConfirmation, AcceptsOnlyTheWordInAnyCase) {
    struct Case {
        const char* typed;
        bool clears;
    };
    for (const Case& c :
         {Case{"CLEAR", true}, Case{" clear \n", true}, Case{"Clear", true}, Case{"clear!", false},
          Case{"", false}, Case{"CLEA R", false}, Case{"CLEARCLEAR", false}})
        EXPECT_EQ(files_panel::confirmsClearing(c.typed), c.clears) << c.typed;
}

class FilePanel : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        show(panel_.get());
    }

    // What a tap on the item titled `title` does.
    void tapItem(std::string_view title) {
        // Returns at the first match, so FAIL is reached only when no item carries the title.
        for (const objc::Ref<>& section : panel_->sections()->items())
            for (const objc::Ref<>& item : objc::cast<CSSettingSection>(section.get())->items()->items())
                if (auto* setting = objc::cast<CSSettingItem>(item.get()); setting->title() == title)
                    return setting->performAction();
        FAIL() << "no item " << title;
    }
    void archiveMenu(std::string_view action) {
        tapItem("数据存档");
        EXPECT_EQ(shownAlert(), "数据存档 / 用于备份或恢复当前 App 的 Documents 和 Library 数据。");
        drive::answerAlert(action);
    }

    objc::Ref<ZNFileManagerPanelViewController> panel_ = ZNFileManagerPanelViewController::make();
};

// Two saves give 存档1 and 存档2. The load list shows the archives in number order and then cancel,
// and restoring 存档2 brings back the deleted note.
TEST_F(FilePanel, SavesLoadsAndDeletesArchives) {
    write("home/Documents/note.txt", "kept");
    for (const char* name : {"存档1", "存档2"}) {
        archiveMenu("保存存档");
        EXPECT_EQ(shownAlert(), std::string("存档成功 / ") + name);
        drive::answerAlert("确定");
    }
    std::filesystem::remove(at("home/Documents/note.txt"));

    archiveMenu("加载存档");
    EXPECT_EQ(shownAlert(), "选择存档 / ");
    EXPECT_THAT(alertActions(), ElementsAre("存档1", "存档2", "取消"));
    drive::answerAlert("存档2");
    EXPECT_EQ(shownAlert(), "恢复存档 / 确定恢复 存档2 吗？");
    drive::answerAlert("恢复");
    EXPECT_EQ(shownAlert(), "恢复完成 / 建议手动重启微信以确保数据刷新");
    drive::answerAlert("确定");
    EXPECT_EQ(read("home/Documents/note.txt"), "kept");

    // Deleting 存档1 removes only its folder; 存档2 stays.
    archiveMenu("删除存档");
    EXPECT_EQ(shownAlert(), "删除存档 / 选择要删除的存档");
    drive::answerAlert("存档1");
    EXPECT_EQ(shownAlert(), "删除成功 / 存档1");
    drive::answerAlert("确定");
    EXPECT_FALSE(exists("home/Library/Caches/MiniCrate/archives/存档1"));
    EXPECT_TRUE(exists("home/Library/Caches/MiniCrate/archives/存档2"));
}

// With no archives, load and delete each say so in an alert instead of offering an empty list.
TEST_F(FilePanel, SaysSoWhenThereIsNoArchive) {
    for (auto [action, message] :
         {std::pair{"加载存档", "当前没有可恢复的存档"}, std::pair{"删除存档", "当前没有可删除的存档"}}) {
        archiveMenu(action);
        EXPECT_EQ(shownAlert(), std::string("无存档 / ") + message);
        drive::answerAlert("确定");
    }
}

// Both cases go through the same two alerts; the wrong word leaves the file, and the accepted
// word, spaces and all, removes it.
TEST_F(FilePanel, ClearsOnlyWithTheConfirmationWord) {
    write("home/Documents/a.txt", "a");
    struct Case {
        const char* typed;
        const char* result;
        bool cleared;
    };
    for (const Case& c : {Case{"clear!", "未执行 / 确认码不正确", false},
                          Case{"  clear ", "清除完成 / 建议手动重启微信以确保状态刷新", true}}) {
        tapItem("清除数据");
        EXPECT_EQ(shownAlert(), "高风险操作 / 将删除当前 App 的 Documents 与 Library 数据，且不可恢复。");
        drive::answerAlert("继续");
        EXPECT_EQ(shownAlert(), "二次确认 / 请输入 CLEAR 确认清除");
        EXPECT_EQ(drive::topAlert()->textFields()[0]->placeholder(), "输入 CLEAR");
        drive::typeInAlert(0, c.typed);
        drive::answerAlert("确认清除");
        EXPECT_EQ(shownAlert(), c.result);
        drive::answerAlert("确定");
        EXPECT_EQ(exists("home/Documents/a.txt"), !c.cleared) << c.typed;
    }
}

// The browser opens at the sandbox home, one level above Documents.
TEST_F(FilePanel, OpensTheBrowserAtTheSandboxRoot) {
    tapItem("文件浏览器");
    dispatch::advance(1);
    auto browser = objc::cast<ZNFileBrowserViewController>(navigation_->topViewController().get());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentPath(), at("home"));
    EXPECT_EQ(browser->title(), "沙盒根目录");
}

}  // namespace
}  // namespace zn::testing
