/*
 * Drives the font settings page and the font library under it through the test window and pickers:
 * listing library files, importing, applying a pick, deleting and turning the switch on. The
 * FontPage fixture runs on the virtual clock, shows the page inside a navigation controller, and
 * records each exit the page asks for together with the stored font path a restart would read.
 * cards and item read the page's sections back as text, and answerAlert drives the alerts in the
 * order the page raises them.
 */
#include "module/fonts/font_settings_page.h"

#include <gmock/gmock.h>
#include <utime.h>

#include "module/fonts/font_library.h"
#include "module/settings/setting_item.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/uttype.h"
#include "platform/services/process_exit.h"
#include "platform/uikit/document_picker.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "tests/module/fonts/font_fixture.h"

namespace zn::testing {
namespace {

using ::testing::ElementsAre;
namespace drive = uikit::testing;

class FontPage : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        dispatch::useVirtualClock();
        // Exits are caught rather than taken, and the store is read back from disk, so a pick
        // still only in memory would show as missing.
        services::setExitHandler([this](int status) {
            exits_.push_back(status);
            // What a restarted app would read: the store on disk at the moment of exit.
            storedAtExit_ = NSUserDefaults::make(at("home/Library/Preferences"), kBundle)
                                ->stringForKey(kZNConfigCustomFontPath->utf8());
        });
    }
    void TearDown() override {
        // The handler captures this fixture; clearing it keeps later tests from calling into a
        // destroyed one.
        services::setExitHandler({});
        FontTest::TearDown();
    }

    std::string library(std::string_view name = {}) const {
        return fonts::libraryFolder() + (name.empty() ? "" : "/" + std::string(name));
    }
    // The file's times are set ageSeconds in the past, which is what the library's newest-first
    // order sorts by.
    void addToLibrary(const char* source, const std::string& name, long ageSeconds) {
        std::ofstream(library(name), std::ios::binary) << read(source);
        const time_t when = time(nullptr) - ageSeconds;
        utimbuf times{when, when};
        utime(library(name).c_str(), &times);
    }
    void open() {
        page_ = CSFontSettingsViewController::make();
        window_ = drive::showInWindow(UINavigationController::make(page_.get()));
        // One second of virtual time lets work the page queued on showing run before the test
        // looks.
        dispatch::advance(1);
    }

    // Each card and its rows: "title detail".
    std::vector<std::string> cards() const {
        std::vector<std::string> shown;
        for (const objc::Ref<>& section : page_->sections()->items()) {
            auto* card = objc::cast<CSSettingSection>(section.get());
            std::string line = objc::send<objc::Ref<NSString>>(card, "header")->utf8() + ":";
            for (const objc::Ref<>& item : card->items()->items()) {
                auto* setting = objc::cast<CSSettingItem>(item.get());
                // A row reads "[title detail]", or "[title]" when it has no detail.
                line += " [" + setting->title() + (setting->hasDetail() ? " " + setting->detail() : "") + "]";
            }
            shown.push_back(line);
        }
        return shown;
    }
    CSSettingItem* item(std::string_view title) const {
        for (const objc::Ref<>& section : page_->sections()->items())
            for (const objc::Ref<>& found : objc::cast<CSSettingSection>(section.get())->items()->items())
                if (auto* setting = objc::cast<CSSettingItem>(found.get()); setting->title() == title)
                    return setting;
        // Fails the test, and the null return makes the caller's next step fail loudly.
        ADD_FAILURE() << "no item " << title;
        return nullptr;
    }
    std::string shownAlert() const {
        auto alert = drive::topAlert();
        return alert ? alert->title() + " / " + alert->message() : "none";
    }

    objc::Ref<CSFontSettingsViewController> page_;
    objc::Ref<UIWindow> window_;
    std::vector<int> exits_;
    objc::Ref<NSString> storedAtExit_;
};

TEST_F(FontPage, TheLibraryListsFontFilesNewestFirst) {
    addToLibrary(kCffFile, "Old.otf", 300);
    addToLibrary(kTrueTypeFile, "NEW.TTF", 10);
    write("broken.ttf", "garbage bytes named .ttf");
    std::filesystem::copy(at("broken.ttf"), library("broken.ttf"));
    std::filesystem::copy(kTrueTypeFile, library("web.woff"));
    std::vector<std::string> listed;
    for (const fonts::LibraryEntry& entry : fonts::listLibrary())
        listed.push_back(entry.filename + "|" + entry.displayName + "|" + entry.psName);
    // Extensions match in any case, a .woff file is left out, a display name is the file name
    // without its extension, and a file that does not parse is listed with an empty font name.
    EXPECT_THAT(listed,
                ElementsAre("broken.ttf|broken|", "NEW.TTF|NEW|DejaVuSans", "Old.otf|Old|Cantarell-Regular"));
}

TEST_F(FontPage, ImportingReplacesAFileOfTheSameNameOnlyWithAWholeCopy) {
    addToLibrary(kCffFile, "Mine.otf", 10);
    write("Mine.otf", "a newer file");
    ASSERT_TRUE(fonts::importFont(at("Mine.otf")));
    EXPECT_EQ(read(library("Mine.otf").c_str()), "a newer file");
    files::Error error;
    // A failed import from a missing source leaves the existing file as it was instead of emptying
    // it.
    EXPECT_FALSE(fonts::importFont(at("gone/Mine.otf"), &error));
    EXPECT_EQ(read(library("Mine.otf").c_str()), "a newer file");
}

TEST_F(FontPage, ShowsTheLibraryOnlyWhileTheSwitchIsOn) {
    addToLibrary(kTrueTypeFile, "DejaVuSans.ttf", 10);
    open();
    EXPECT_EQ(page_->title(), "内置字体加载");
    // With the switch off only the first card is shown; the library and help cards appear only
    // after it is turned on and the page reloads.
    EXPECT_THAT(cards(), ElementsAre("主要选项: [启用扩展字体库] [导入外部字体文件]"));
    setSwitch(true);
    page_->reloadFonts();
    EXPECT_THAT(cards(), ElementsAre("主要选项: [启用扩展字体库] [导入外部字体文件]",
                                     "本地字体库 (管理): [DejaVuSans]", "其他辅助: [功能指南与说明]"));
    item("功能指南与说明")->performAction();
    EXPECT_EQ(shownAlert(),
              "字体加载指南 / 1. 导入 .ttf 或 .otf 字体文件；\n2. 点击列表项，选择“确认应用”；\n"
              "3. 之后请手动或点击重启以全局应用。");
}

TEST_F(FontPage, ImportsPickedFilesAsCopies) {
    setSwitch(true);
    open();
    write("Downloads/Cantarell-Regular.otf", read(kCffFile));
    item("导入外部字体文件")->performAction();
    auto picker = objc::cast<UIDocumentPickerViewController>(drive::topController().get());
    ASSERT_TRUE(picker);
    // The picker hands over copies, allows several files at once and offers only the two font
    // types.
    EXPECT_TRUE(picker->opensAsCopy());
    EXPECT_TRUE(picker->allowsMultipleSelection());
    std::vector<std::string> types;
    for (const objc::Ref<>& type : picker->contentTypes()->items())
        types.push_back(objc::cast<UTType>(type)->identifier());
    EXPECT_THAT(types, ElementsAre("public.truetype-font", "public.opentype-font"));
    drive::pickDocuments({at("Downloads/Cantarell-Regular.otf")});
    // The picked file lands in the library card, listed by its file name without the extension.
    EXPECT_THAT(cards()[1], "本地字体库 (管理): [Cantarell-Regular]");
}

TEST_F(FontPage, ApplyingStoresThePickBeforeTheRestart) {
    addToLibrary(kCffFile, "Cantarell.otf", 10);
    setSwitch(true);
    open();
    item("Cantarell")->performAction();
    EXPECT_EQ(shownAlert(), "字体管理 / Cantarell");
    drive::answerAlert("确认应用此字体");
    // The applied row gains a check mark.
    EXPECT_THAT(cards()[1], "本地字体库 (管理): [Cantarell ✅]");
    // The stored name is the one read from the font, not the file name "Cantarell".
    EXPECT_EQ(defaults().stringForKey(kZNConfigCustomFontName->utf8())->utf8(), "Cantarell-Regular");
    EXPECT_EQ(shownAlert(), "配置更新 / 字体设置已更改。立即重启微信以加载新字体？");
    drive::answerAlert("立即重启");
    EXPECT_THAT(exits_, ElementsAre(0));
    ASSERT_TRUE(storedAtExit_);
    // The path was already on disk when the exit came, so the restarted app finds the pick.
    EXPECT_EQ(storedAtExit_->utf8(), library("Cantarell.otf"));
}

TEST_F(FontPage, DeletingThePickedFontForgetsThePick) {
    addToLibrary(kCffFile, "Cantarell.otf", 10);
    setSwitch(true);
    defaults().setObject(NSString::make(library("Cantarell.otf")), kZNConfigCustomFontPath->utf8());
    defaults().setObject(NSString::make("Cantarell-Regular"), kZNConfigCustomFontName->utf8());
    open();
    item("Cantarell")->performAction();
    drive::answerAlert("删除此字体文件");
    // Deleting the picked file clears both its path and its name.
    EXPECT_FALSE(defaults().stringForKey(kZNConfigCustomFontPath->utf8()));
    EXPECT_FALSE(defaults().stringForKey(kZNConfigCustomFontName->utf8()));
    EXPECT_FALSE(std::filesystem::exists(library("Cantarell.otf")));
    // With the library empty its card is left out altogether.
    EXPECT_THAT(cards(),
                ElementsAre("主要选项: [启用扩展字体库] [导入外部字体文件]", "其他辅助: [功能指南与说明]"));
}

TEST_F(FontPage, TurningTheSwitchOnWithAPickAsksToRestart) {
    defaults().setObject(NSString::make("/somewhere/a.ttf"), kZNConfigCustomFontPath->utf8());
    open();
    auto* toggle = item("启用扩展字体库");
    // Setting the value alone does not notify; the change block is then invoked as a tap would
    // invoke it.
    objc::send<void(bool)>(toggle, "setSwitchValue:", true);
    invokeBlock(toggle->switchValueChanged(), true);
    EXPECT_TRUE(defaults().boolForKey(kZNConfigCustomFontEnabled->utf8()));
    // A pick is already stored, so turning the switch on asks for a restart.
    EXPECT_EQ(shownAlert(), "配置更新 / 字体设置已更改。立即重启微信以加载新字体？");
    drive::answerAlert("稍后再说");
    // Choosing to wait leaves the app running.
    EXPECT_TRUE(exits_.empty());
}

}  // namespace
}  // namespace zn::testing
