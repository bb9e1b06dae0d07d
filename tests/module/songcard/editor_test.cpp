/*
 * These tests drive the song-card editor the way a person would: they open it modally, type into
 * fields, switch profiles, save and search. The searches go to a local HTTP server that answers
 * with a singer and a JPEG cover. Timers run on a virtual clock, while network answers arrive on
 * real threads. eventually() therefore polls, draining the main queue until a condition holds. The
 * user defaults and the settings file written on save are shared state that the tests read back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "module/songcard/song_card_editor.h"
#include "module/songcard/song_card_file.h"
#include "module/songcard/song_card_profiles.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/jpeg_codec.h"
#include "platform/uikit/layer_animation.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/notification_feedback_generator.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_controls.h"
#include "tests/support/loopback_server.h"

namespace {

using namespace uikit::testing;

// The deadline uses the wall clock, since network answers arrive in real time. Each pass drains
// the main queue so that completion work posted there runs. The function returns false on timeout
// instead of failing the test itself.
template <class Condition>
bool eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        dispatch::drainMainQueue();
        std::this_thread::yield();
    }
    return true;
}

class Editor : public ::testing::Test {
protected:
    // The virtual clock drives UI timers such as the self-closing alert, so those advance only
    // when a test calls dispatch::advance.
    void SetUp() override {
        dispatch::useVirtualClock();
        // A search for "slow" hangs until the server stops, so that request never gets an answer
        // during the test. asked_ records the name only after that check. The cover URL points
        // back at this same server.
        service_.routes().Get("/qqmusic.php", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("name") == "slow") service_.hangUntilStopped();
            asked_ = req.get_param_value("name");
            res.set_content(
                R"({"code":200,"singer":"周杰伦","cover":")" + service_.origin() + R"(/cover.jpg"})",
                "application/json");
        });
        service_.routes().Get("/cover.jpg", [](const httplib::Request&, httplib::Response& res) {
            // A 2×2 bitmap with four channels per pixel needs 16 bytes. It is encoded as a real
            // JPEG so that the preview has to decode it.
            uikit::Bitmap red{2, 2, std::vector<std::uint8_t>(16, 200)};
            auto jpeg = uikit::encodeJPEG(red);
            res.set_content(std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
        });
    }

    // The editor is presented from a presenter placed in a window. The presentation is expected to
    // use a navigation container shown as a form sheet. Draining the main queue first lets work
    // posted by the presentation run. Asking for the view loads it, so the fields exist before
    // tests touch them.
    CSSongCardEditViewController& open() {
        auto presenter = UIViewController::make();
        window_ = showInWindow(presenter);
        CSSongCardEditViewController::showEditorFromViewController(presenter);
        dispatch::drainMainQueue();
        auto container = objc::cast<UINavigationController>(presenter->presentedViewController());
        EXPECT_TRUE(container);
        EXPECT_EQ(container->modalPresentationStyle(), UIModalPresentationStyle::formSheet);
        editor_ = objc::cast<CSSongCardEditViewController>(container->topViewController());
        editor_->view();
        return *editor_;
    }

    std::string profileText(long index, const char* key) {
        return stringValue(zn::songcard::profileAt(*editor_->dataDict(), index)->objectForKey(key))
            .value_or("<none>");
    }

    testing_support::LoopbackServer service_;
    std::string asked_;
    objc::Ref<UIWindow> window_;
    objc::Ref<CSSongCardEditViewController> editor_;
};

// A stored index of 7 is out of range, so the editor falls back to profile 0. The empty fields
// show the placeholder texts.
TEST_F(Editor, OpensOnTheStoredProfileOrTheFirst) {
    NSUserDefaults::standardUserDefaults()->setInteger(7, "SelectedSegmentIndex");
    auto& editor = open();
    EXPECT_EQ(editor.currentSegment(), 0);
    EXPECT_EQ(editor.title(), "ZaReraRoda");
    EXPECT_EQ(editor.previewTitle()->text(), "未填写歌曲名称");
    EXPECT_EQ(editor.previewSinger()->text(), "演唱者未填写");
    EXPECT_EQ(editor.previewSubtitle()->text(), "封面图片地址尚未设置");
}

// Typed text is stored untrimmed, while the preview shows it trimmed, and the singer preview gets
// a prefix. Switching to profile 2 stores that index, shows its empty fields, and animates the
// gradient colours. Saving shows an alert with one impact of feedback, and the alert closes on its
// own. The write is asynchronous. Profile 0 is then found under mode1.
TEST_F(Editor, EditsAndProfileSwitchesShowInThePreviewAndSaveWrites) {
    auto& editor = open();
    type(editor.field(0), " 晴天 ");
    type(editor.field(1), "周杰伦");
    EXPECT_EQ(editor.previewTitle()->text(), "晴天");
    EXPECT_EQ(editor.previewSinger()->text(), "演唱 · 周杰伦");
    EXPECT_EQ(profileText(0, "song_name"), " 晴天 ");

    tapSegment(editor.profileControl(), 2);
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey("SelectedSegmentIndex"), 2);
    EXPECT_EQ(editor.field(0)->text(), "");
    auto animation = objc::cast<CABasicAnimation>(editor.previewGradient()->animationForKey("colors"));
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.35);
    EXPECT_EQ(editor.previewGradient()->lastTimingFunction(), "easeInEaseOut");
    EXPECT_NEAR(editor.previewGradient()->colors()[0]->rgba().red, 0.34, 1e-9);

    const auto impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    objc::send<void>(&editor, "saveButtonTapped");
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->title(), "保存完成");
    EXPECT_EQ(topAlert()->message(), " 已写入配置，返回聊天界面即可查看最新效果。");
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), impacts + 1);
    // Moves virtual time just past the alert's delay so that it dismisses itself.
    dispatch::advance(1.1);
    EXPECT_FALSE(topAlert()) << "the alert closes itself";
    // The profile write is asynchronous and must finish before the file is read back.
    zn::songcard::waitForProfileWrites();
    auto file = zn::songcard::readSongCardFile(zn::songcard::settingsPlistPath());
    ASSERT_TRUE(file);
    EXPECT_EQ(stringValue(objc::cast<NSDictionary>(file->objectForKey("mode1"))->objectForKey("song_singer")),
              "周杰伦");
}

// Searching without a server configured offers setup. On save, the first field gains the slash it
// lacked, and the second, which already ends in one, is kept as it is.
TEST_F(Editor, ServerSettingsEndInASlash) {
    auto& editor = open();
    objc::send<void>(&editor, "searchButtonTapped:", static_cast<objc::Object*>(nullptr));
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->title(), "未配置QQ音乐搜歌服务器");
    answerAlert("去设置");
    dispatch::drainMainQueue();
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->title(), "搜歌服务器配置");
    topAlert()->textFields()[1]->setText("http://wyy.test/api/");
    typeInAlert(0, "http://qq.test/api");
    answerAlert("保存");
    dispatch::drainMainQueue();
    EXPECT_EQ(stringValue(NSUserDefaults::standardUserDefaults()->stringForKey("WCSongSearchQQMusicURL")),
              "http://qq.test/api/");
    EXPECT_EQ(stringValue(NSUserDefaults::standardUserDefaults()->stringForKey("WCSongSearchWYYMusicURL")),
              "http://wyy.test/api/");
    ASSERT_TRUE(topAlert());
    EXPECT_EQ(topAlert()->title(), "保存成功");
}

// The first search hangs on the server, and the second replaces it. The results come from the
// second answer, so the whole title, & included, must reach the server as one value.
TEST_F(Editor, SearchFillsSingerAndCoverAndASecondSearchCancelsTheFirst) {
    NSUserDefaults::standardUserDefaults()->setObject(NSString::make(service_.origin() + "/"),
                                                      "WCSongSearchQQMusicURL");
    auto& editor = open();
    type(editor.field(0), "slow");
    objc::send<void>(&editor, "searchButtonTapped:", static_cast<objc::Object*>(nullptr));
    // Clearing the field first means the second search sends only the new title.
    editor.field(0)->setText("");
    type(editor.field(0), "Tom & Jerry");
    objc::send<void>(&editor, "searchButtonTapped:", static_cast<objc::Object*>(nullptr));
    // The answer arrives over the real network, so the test polls instead of draining once.
    ASSERT_TRUE(eventually([&] { return profileText(0, "song_singer") == "周杰伦"; }));
    EXPECT_EQ(asked_, "Tom & Jerry") << "the whole title, & included";
    EXPECT_EQ(profileText(0, "cover"), service_.origin() + "/cover.jpg");
    EXPECT_EQ(UINotificationFeedbackGenerator::recordedNotifications().back(),
              UINotificationFeedbackType::success);
    // A width of 2 shows that the served JPEG was downloaded and decoded into the preview.
    ASSERT_TRUE(eventually([&] {
        return editor.previewCover()->image() && editor.previewCover()->image()->pixels().width == 2;
    })) << "the JPEG cover shows";
}

// Dismissing and dropping the editor while a search is in flight still persists the typed title on
// leaving. Once the editor is gone, the answer that arrives later shows no alert.
TEST_F(Editor, ClosingBeforeTheAnswerLeavesNothingBehind) {
    NSUserDefaults::standardUserDefaults()->setObject(NSString::make(service_.origin() + "/"),
                                                      "WCSongSearchQQMusicURL");
    open();
    type(editor_->field(0), "晴天");
    objc::send<void>(editor_.get(), "searchButtonTapped:", static_cast<objc::Object*>(nullptr));
    // The weak reference lets the test watch the editor being released without keeping it alive.
    objc::WeakRef<CSSongCardEditViewController> weak(editor_.get());
    topController()->dismiss(false);
    editor_ = nullptr;
    dispatch::drainMainQueue();
    zn::songcard::waitForProfileWrites();
    EXPECT_EQ(
        stringValue(
            objc::cast<NSDictionary>(
                zn::songcard::readSongCardFile(zn::songcard::settingsPlistPath())->objectForKey("mode1"))
                ->objectForKey("song_name")),
        "晴天")
        << "leaving persists";
    ASSERT_TRUE(eventually([&] { return !weak.lock(); }));
    EXPECT_FALSE(topAlert());
}

}  // namespace
