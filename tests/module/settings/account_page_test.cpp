// The account page with the module loaded into the stand-in host: who is signed in, the app and the phone,
// and the signing profile in the app's bundle folder, read off the main thread (real profiles made with
// OpenSSL).
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services/machine.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/label.h"
#include "platform/uikit/pasteboard.h"
#include "tests/module/settings/settings_host_fixture.h"
#include "tests/support/signed_profile.h"

namespace {

namespace fs = std::filesystem;
using settings_host::SettingsHost;
using testing_support::profilePlist;
using testing_support::signedProfile;

constexpr const char* kPage = "CSAccountDetailViewController";
// The seven rows of the signing card, looked up by their titles; each shows the loading text until
// the read ends and the not-read text when no profile can be read.
const char* const kSigningRows[] = {"允许设备", "证书类型", "签名团队", "团队ID",
                                    "注册时间", "过期时间", "UDID"};

// A development-style profile with three provisioned devices and no ProvisionsAllDevices key, so
// the page reports three devices, shows the first device as the UDID and takes the first entry of
// the team identifier array.
const std::string kDevelopment = profilePlist(R"(<key>TeamName</key><string>星港科技有限公司</string>
<key>TeamIdentifier</key><array><string>ZX98YW76VU</string></array>
<key>CreationDate</key><date>2026-01-02T03:04:05Z</date>
<key>ExpirationDate</key><date>2027-01-02T03:04:05Z</date>
<key>ProvisionedDevices</key><array><string>00008110-000A1B2C3D4E5F60</string><string>00008110-000B</string>
<string>00008110-000C</string></array>
)");

class AccountPage : public SettingsHost {
protected:
    // Deletes the per-test folder so nothing carries into a later run of the same test.
    void TearDown() override { fs::remove_all(bundle_); }
    // The app's bundle folder, holding the profile when one is given.
    void startWith(std::optional<std::string> profile) {
        // Clears anything left from an earlier run first, so a start without a profile really
        // finds no profile file.
        fs::remove_all(bundle_);
        fs::create_directories(bundle_);
        // Written in binary so the signed bytes reach disk unchanged; the file name is the one the
        // page reads from the bundle path set below.
        if (profile) std::ofstream(bundle_ / "embedded.mobileprovision", std::ios::binary) << *profile;
        // The standard description is kept except for its bundle path, which is pointed at this
        // folder so the page reads the profile written above.
        host::Description description = host::standardDescription();
        description.bundlePath = bundle_.string();
        start(std::move(description));
    }
    // Lets the main queue run until the page has read the profile (a generous bound in real time).
    bool loaded(objc::Object* page) {
        // Wall-clock time, not the virtual clock, because the profile is read on another thread
        // that the virtual clock does not drive.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            // The read posts its result back to the main queue, so the queue must be drained for
            // the rows to change.
            dispatch::drainMainQueue();
            // The certificate-type row stands in for the whole card: once it leaves the loading
            // text, the read has landed.
            if (detail(page, "证书类型") != "加载中...") return true;
            // Yields so the reading thread gets time between drains.
            std::this_thread::yield();
        }
        // Reaching the deadline gives false, and callers ASSERT on it so a hung read stops the
        // test.
        return false;
    }

    // Shared body for the cases where the page must end with nothing read from the profile.
    void expectNothingRead(std::optional<std::string> profile);

    // A folder of each test's own: the cases run side by side.
    fs::path bundle_ =
        fs::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".app");
};

TEST_F(AccountPage, ShowsTheUserTheAppAndThePhone) {
    // Set before start so the device row shows this identifier.
    services::setMachineIdentifier("iPhone16,1");
    // No profile is needed here; this test checks only the user, app and device rows.
    startWith(std::nullopt);
    auto page = push(kPage);
    EXPECT_EQ(page->title(), "账号信息");
    EXPECT_EQ(detail(page.get(), "WXID"), app_->userName());
    EXPECT_EQ(detail(page.get(), "应用名称"), app_->description().bundleName);
    EXPECT_EQ(detail(page.get(), "Bundle ID"), app_->description().bundleIdentifier);
    // Only the prefix is fixed: the version, a tab and an opening parenthesis; what follows inside
    // the parentheses is not checked.
    EXPECT_THAT(detail(page.get(), "版本号"), ::testing::StartsWith(app_->description().version + "\t("));
    EXPECT_EQ(detail(page.get(), "设备标识"), "iPhone16,1");
    // The page text lists each card as "card" followed by its header, so all three card headers
    // must appear in it.
    const std::string shown = text(page.get());
    for (const char* card : {"card 用户信息", "card 应用信息", "card 签名信息"})
        EXPECT_NE(shown.find(card), std::string::npos) << card;
}

TEST_F(AccountPage, ADevelopmentProfileShowsItsDevicesAndTheFirstOne) {
    // signedProfile wraps the plist in a real signature, so the page goes through its full read
    // and parse.
    startWith(signedProfile(kDevelopment));
    auto page = push(kPage);
    // Checked straight after the push and before any draining, so this shows the read has not
    // finished synchronously.
    for (const char* row : kSigningRows) EXPECT_EQ(detail(page.get(), row), "加载中...") << row;
    // Tapping the UDID row while it still shows the loading text must neither copy anything nor
    // show the copy notice.
    tapRow(page.get(), "UDID");
    EXPECT_EQ(uikit::testing::topAlert(), nullptr) << "the loading text is never copied";

    ASSERT_TRUE(loaded(page.get()));
    EXPECT_EQ(detail(page.get(), "允许设备"), "3 台设备");
    EXPECT_EQ(detail(page.get(), "证书类型"), "个人证书");
    EXPECT_EQ(detail(page.get(), "签名团队"), "星港科技有限公司");
    EXPECT_EQ(detail(page.get(), "团队ID"), "ZX98YW76VU");
    // The expected text is eight hours after the UTC stamp in the profile, so this check depends
    // on the time zone the page formats in.
    EXPECT_EQ(detail(page.get(), "注册时间"), "2026-01-02 11:04:05");
    EXPECT_EQ(detail(page.get(), "UDID"), "00008110-000A1B2C3D4E5F60");
    // Filling the signing card must not drop or rebuild away the other cards.
    EXPECT_NE(text(page.get()).find("card 用户信息"), std::string::npos) << "the other cards stay";

    // Now the row holds a real value, so the same tap copies it.
    tapRow(page.get(), "UDID");
    auto notice = uikit::testing::topAlert();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), "已复制UDID");
    EXPECT_EQ(notice->message(), "00008110-000A1B2C3D4E5F60");
    // The notice has no buttons; it goes away on its own after a delay.
    EXPECT_TRUE(notice->actions().empty());
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), "00008110-000A1B2C3D4E5F60");
    // On the virtual clock the notice is still up at 0.79 s and gone by 0.81 s, which pins its
    // dismissal at about 0.8 s.
    dispatch::advance(0.79);
    EXPECT_NE(uikit::testing::topAlert(), nullptr);
    dispatch::advance(0.02);
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);

    // Other identifier rows copy the same way, each with its own notice title.
    tapRow(page.get(), "WXID");
    EXPECT_EQ(uikit::testing::topAlert()->title(), "已复制WXID");
    EXPECT_EQ(UIPasteboard::generalPasteboard()->string(), app_->userName());
}

TEST_F(AccountPage, AnEnterpriseProfileHasNoDeviceRow) {
    // ProvisionsAllDevices makes the device row read as unlimited and the type enterprise; with no
    // TeamIdentifier key the team ID row falls back to the not-read text, and the UDID row is left
    // out entirely.
    startWith(
        signedProfile(profilePlist("<key>TeamName</key><string>Blue Harbor</string>"
                                   "<key>ProvisionsAllDevices</key><true/>")));
    auto page = push(kPage);
    ASSERT_TRUE(loaded(page.get()));
    EXPECT_EQ(detail(page.get(), "允许设备"), "不限制");
    EXPECT_EQ(detail(page.get(), "证书类型"), "企业证书");
    EXPECT_EQ(detail(page.get(), "团队ID"), "未读取到证书信息");
    EXPECT_FALSE(shows(page.get(), "UDID"));
}

// ASSERT here only returns from this helper, which still ends the calling test since the helper is
// its last statement.
void AccountPage::expectNothingRead(std::optional<std::string> profile) {
    startWith(std::move(profile));
    auto page = push(kPage);
    ASSERT_TRUE(loaded(page.get()));
    // Every signing row ends on the not-read text, never left on the loading text.
    for (const char* row : kSigningRows) EXPECT_EQ(detail(page.get(), row), "未读取到证书信息") << row;
    // With no value read, the UDID row has nothing to copy and shows no notice.
    tapRow(page.get(), "UDID");
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
}

// No profile file at all in the bundle folder.
TEST_F(AccountPage, AnAppStoreInstallHasNoProfileToRead) {
    expectNothingRead(std::nullopt);
}

TEST_F(AccountPage, AProfileCutShortIsNotRead) {
    const std::string whole = signedProfile(kDevelopment);
    // The signed data is cut before its closing plist tag, so the page must reject it whole rather
    // than show part of it.
    expectNothingRead(whole.substr(0, whole.find("</plist>")));
}

TEST_F(AccountPage, IdentifiersShrinkToFitAndEveryDetailSitsRight) {
    startWith(std::nullopt);
    auto page = push(kPage);
    // Building the page text lays out every card, so their cells exist before the view tree is
    // walked.
    text(page.get());  // lays every card out
    std::vector<objc::Ref<UIView>> cells;
    // Depth-first walk over the table's view tree with an explicit stack, starting from the page's
    // table view.
    std::vector<objc::Ref<UIView>> pending{objc::send<objc::Ref<UIView>>(page.get(), "tableView")};
    int checked = 0;
    while (!pending.empty()) {
        auto view = pending.back();
        pending.pop_back();
        for (const auto& sub : view->subviews()) pending.push_back(sub);
        // Only the page's setting cells are checked; every other view is walked through without a
        // check.
        if (objc::className(view.get()) != std::string_view("CSSettingTableViewCell")) continue;
        auto title = objc::send<objc::Ref<UILabel>>(view.get(), "titleLabel")->text();
        auto detailLabel = objc::send<objc::Ref<UILabel>>(view.get(), "detailLabel");
        // These four titles hold long identifiers, the only rows whose detail may shrink its font,
        // down to 0.7 of its size.
        const bool identifier =
            title == "UDID" || title == "WXID" || title == "团队ID" || title == "Bundle ID";
        // Every detail, identifier or not, is right-aligned and truncated in the middle.
        EXPECT_EQ(detailLabel->textAlignment(), NSTextAlignment::right) << title;
        EXPECT_EQ(detailLabel->lineBreakMode(), NSLineBreakMode::byTruncatingMiddle) << title;
        EXPECT_EQ(detailLabel->adjustsFontSizeToFitWidth(), identifier) << title;
        if (identifier) {
            EXPECT_DOUBLE_EQ(detailLabel->minimumScaleFactor(), 0.7) << title;
        }
        ++checked;
    }
    // A floor on the number of rows found, so a walk that misses the cells cannot pass by checking
    // nothing.
    EXPECT_GE(checked, 14);
}

TEST_F(AccountPage, APageClosedBeforeTheReadEndsIsLeftAlone) {
    startWith(signedProfile(kDevelopment));
    // A weak reference, so the check below can see whether the page was freed.
    objc::WeakRef<UIViewController> closed;
    {
        auto page = push(kPage);
        closed = page.get();
        // Popped without animation inside the scope, so the last strong reference goes at the
        // closing brace while the read is still running.
        app_->navigation().pop(false);
    }
    // The page is freed even though its read is pending, so the pending read does not keep it
    // alive.
    EXPECT_EQ(closed.lock(), nullptr);
    // Drains for 300 ms of real time so a late result has its chance to arrive and find no page.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < deadline) dispatch::drainMainQueue();  // the read lands nowhere
    // A fresh push of the same page must start its own read and fill its rows.
    auto page = push(kPage);
    EXPECT_TRUE(loaded(page.get())) << "a page opened again reads again";
}

}  // namespace
