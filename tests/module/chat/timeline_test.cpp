// The moments additions with the module loaded into the stand-in host: precise time on timeline cells (time
// sources, zone, patterns, the rewrite after the host's own), and the post tail (app information, the
// composer's row and its editor).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "host/commit_view.h"
#include "host/host.h"
#include "host/timeline.h"
#include "platform/defaults/user_defaults.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/label.h"
#include "platform/uikit/testing.h"

namespace {

// Defaults keys the module reads for the post tail: its switch and the app name to show.
constexpr const char* kTailSwitch = "com.zephyrnook.timeLineMessageTail.enabled";
constexpr const char* kTailText = "com.zephyrnook.timeLineMessageTail.text";
// This is midnight UTC of the day containing 1700000000, plus 02:03:04. At Shanghai's UTC+8 the
// expected labels read 10:03:04.
constexpr double kPostTime = 1700000000 + 2 * 3600 + 3 * 60 + 4 - 1700000000 % 86400;  // 02:03:04 UTC

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// The module's config class. Its preciseTime and preciseTimeFormat accessors are reached by
// selector.
objc::Class enhancedConfig() {
    return objc::getClass("WBEnhancedConfig");
}

// A cell of a release whose m_timeLabel gives nothing and whose label is the field "timeLabel".
struct KeyedLabelCell : host::WCTimeLineCellView {
    // A label reachable only through the ivar named timeLabel. The module has to find it by key,
    // because this class's m_timeLabel returns nil.
    objc::Ref<UILabel> keyedLabel = UILabel::make();
};
objc::Ref<> noLabel(objc::Object*, objc::SEL) {
    return nullptr;
}
// Built on the first call and reused by every later one.
objc::Class keyedLabelCellClass() {
    static const objc::Class cls =
        objc::ClassBuilder<KeyedLabelCell>("KeyedLabelCell", host::WCTimeLineCellView::staticClass())
            .ivar("timeLabel", &KeyedLabelCell::keyedLabel)
            .method("m_timeLabel", noLabel)
            .get();
    return cls;
}

class Timeline : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    // The device clock is set 600 seconds after the post, so the host's own label is its relative
    // text for ten minutes.
    void start() {
        app_ = std::make_unique<host::Host>();
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        device::setNow(kPostTime + 600);
    }
    // With no format, the stored pattern stays as it was.
    static void preciseTime(bool on, const char* format = nullptr) {
        objc::send<void>(enhancedConfig(), "setPreciseTime:", on);
        if (format)
            objc::send<void(objc::id)>(enhancedConfig(),
                                       "setPreciseTimeFormat:", NSString::make(format).get());
    }
    // The shared feed is emptied first, so the single post is always the first cell. The screen is
    // pushed unanimated and reloaded so its cells exist at once.
    objc::Ref<host::WCTimeLineViewController> showTimeline() {
        host::momentsFeed().clear();
        host::addToFeed(host::WCDataItem::make("陈一鸣", "云海", static_cast<unsigned int>(kPostTime)).get());
        auto screen = host::WCTimeLineViewController::make();
        app_->navigation().push(screen.get(), false);
        screen->reloadAll();
        return screen;
    }
    // Reads the host cell's timeLabel getter, which is the label the host itself writes.
    std::string firstTimeLabel(host::WCTimeLineViewController& screen) {
        return screen.cellViews().front()->timeLabel()->text();
    }

    std::unique_ptr<host::Host> app_;
};

// The module's write lands only when advance(0) runs the main queue, after the host's own pass.
// Setting the zone to Berlin shows that the time is still shown in Shanghai's zone.
TEST_F(Timeline, PreciseTimeInShanghaiWinsOverTheHostsLaterWrite) {
    start();
    device::setTimeZone("Europe/Berlin");  // the phone's own zone does not matter
    preciseTime(true, "HH:mm:ss");
    auto screen = showTimeline();
    EXPECT_EQ(firstTimeLabel(*screen), "10分钟前");  // the host wrote last in its pass
    dispatch::advance(0);
    EXPECT_EQ(firstTimeLabel(*screen), "10:03:04");
}

// updateWithDataItem is sent straight to two unattached cells. The host cell's label is found
// through its getter, and the keyed cell's label through its ivar.
TEST_F(Timeline, TimeLabelFoundByGetterElseByKey) {
    start();
    preciseTime(true, "HH:mm:ss");
    auto item = host::WCDataItem::make("陈一鸣", "云海", static_cast<unsigned int>(kPostTime));
    auto hostCell = UIView::make({{0, 0}, {390, 120}}, host::WCTimeLineCellView::staticClass());
    auto keyedCell = UIView::make({{0, 0}, {390, 120}}, keyedLabelCellClass());
    for (const auto& cell : {hostCell, keyedCell})
        objc::send<void(objc::id, objc::id)>(cell.get(), "updateWithDataItem:actionAreaVM:", item.get(),
                                             nullptr);
    EXPECT_EQ(static_cast<host::WCTimeLineCellView*>(hostCell.get())->timeLabel()->text(), "10:03:04");
    auto* keyed = static_cast<KeyedLabelCell*>(keyedCell.get());
    EXPECT_EQ(keyed->keyedLabel->text(), "10:03:04");
    EXPECT_EQ(keyed->timeLabel()->text(),
              "10分钟前");  // the field the getter no longer gives stays the host's
}

// Cases run in order and build on each other. The empty pattern shows the full date only because
// the first case stored that pattern. Each case pops to the root so the next one pushes onto an
// empty stack.
TEST_F(Timeline, PatternsAsSetAndRefused) {
    start();
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2023-11-14 10:03:04"},
        {"", "2023-11-14 10:03:04"},  // an empty pattern keeps the one before
        {"MM-dd HH:mm", "11-14 10:03"},
        {"yyyy-MM-dd jj", "2023-11-14 10:03:04"},  // refused: the default pattern's text
    };
    for (const Case& c : cases) {
        preciseTime(true, c.typed);
        auto screen = showTimeline();  // new cells take the pattern in force
        dispatch::advance(0);
        EXPECT_EQ(firstTimeLabel(*screen), c.shown) << c.typed;
        app_->navigation().popToRoot(false);
    }
}

// With the switch off, the host's relative text survives the queue run. The format still reads as
// the default because none was set here.
TEST_F(Timeline, OffLeavesTheHostsTime) {
    start();
    preciseTime(false);
    auto screen = showTimeline();
    dispatch::advance(0);
    EXPECT_EQ(firstTimeLabel(*screen), "10分钟前");
    EXPECT_FALSE(objc::send<bool>(enhancedConfig(), "preciseTime"));
    EXPECT_EQ(stringValue(objc::send<objc::Ref<>>(enhancedConfig(), "preciseTimeFormat").get()),
              "yyyy-MM-dd HH:mm:ss");
}

// Each case publishes a new post. With the switch off there is no app information. With the switch
// on but empty text, the expected name is empty whether or not appInfo exists.
TEST_F(Timeline, TailNamesThePostsSourceWhenOnWithText) {
    start();
    struct Case {
        bool on;
        const char* text;
        const char* shownApp;
    };
    for (const Case& c : {Case{true, "来自火星的 iPhone", "来自火星的 iPhone"}, Case{true, "", ""},
                          Case{false, "不显示", ""}}) {
        defaults().setBool(c.on, kTailSwitch);
        defaults().setObject(NSString::make(c.text).get(), kTailText);
        auto post = host::publish(host::WCUploadTask::make("今天的云").get());
        const std::string app =
            post->appInfo ? stringValue(post->appInfo->appName).value_or("") : std::string();
        EXPECT_EQ(app, c.shownApp) << c.text;
        if (!post->appInfo) continue;
        const std::string id = stringValue(post->appInfo->appID).value_or("");
        // The id is 18 characters beginning "wx". Its last eight characters, sorted, must equal
        // the digits below, so only their order varies.
        ASSERT_EQ(id.size(), 18u);
        EXPECT_EQ(id.substr(0, 2), "wx");
        std::string digits = id.substr(10);
        std::sort(digits.begin(), digits.end());
        EXPECT_EQ(digits, "11234569");
    }
}

// With the tail on, the composer's first section has four rows, and the last one shows the stored
// text. Selecting that row opens an alert prefilled with the text. Saving writes the new text to
// defaults.
TEST_F(Timeline, ComposerRowEditsTheTail) {
    start();
    defaults().setBool(true, kTailSwitch);
    defaults().setObject(NSString::make("旧尾巴").get(), kTailText);
    auto composer = host::WCNewCommitViewController::make();
    app_->navigation().push(composer.get(), false);
    dispatch::advance(1);
    host::WCTableViewSectionManager* section = composer->tableViewManager()->section(0);
    ASSERT_EQ(section->cells->count(), 4u);
    auto* row = objc::cast<host::WCTableViewCellManager>(section->cells->items().back().get());
    EXPECT_EQ(row->title, "设置尾巴");
    EXPECT_EQ(row->rightValue, "旧尾巴");
    EXPECT_NE(row->leftImage, nullptr);
    row->select();
    auto alert = uikit::testing::topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->textFields().front()->text(), "旧尾巴");
    alert->textFields().front()->setText("新尾巴");
    uikit::testing::answerAlert("保存");
    dispatch::advance(1);
    EXPECT_EQ(defaults().stringForKey(kTailText)->utf8(), "新尾巴");
    section = composer->tableViewManager()->section(0);
    // The text check below shows that the rebuilt tail row reads the new value.
    ASSERT_EQ(section->cells->count(), 4u);  // the host rebuilt its rows, the tail row came once more
    EXPECT_EQ(objc::cast<host::WCTableViewCellManager>(section->cells->items().back().get())->rightValue,
              "新尾巴");

    // With the switch off, a reload leaves only the host's three rows.
    defaults().setBool(false, kTailSwitch);
    objc::send<void>(composer.get(), "reloadData");
    EXPECT_EQ(composer->tableViewManager()->section(0)->cells->count(), 3u);
}

}  // namespace
