// Reading the signing profile embedded in the app: real CMS envelopes made with OpenSSL, and the details the
// account page shows from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "module/settings/provisioning_profile.h"
#include "tests/support/signed_profile.h"

namespace {

namespace fs = std::filesystem;
using testing_support::profilePlist;
using testing_support::signedProfile;
using zn::profile::signingDetails;

// Both stamps are in UTC. Every case that uses them expects the shown text eight hours later, with
// a space instead of T and no Z, so these expectations rest on the zone signingDetails formats in.
const std::string kDates = R"(<key>CreationDate</key><date>2026-01-02T03:04:05Z</date>
<key>ExpirationDate</key><date>2027-01-02T03:04:05Z</date>
)";
// The identifier sits inside a one-element array. ValuesOfTheWrongKind shows that a bare string
// under the same key reads as not read.
const std::string kTeam = R"(<key>TeamName</key><string>Blue Harbor Ltd</string>
<key>TeamIdentifier</key><array><string>AB12CD34EF</string></array>
)";

// One parameterised case: the plist entries to sign, followed by the text expected on each row.
// udid is nullopt where no first device identifier is expected.
struct ProfileCase {
    const char* name;
    std::string entries;
    std::string devices, type, team, teamIdentifier, created, expires;
    std::optional<std::string> udid;
};

class Profiles : public ::testing::TestWithParam<ProfileCase> {};

// The entries are wrapped in a full property list and then in a signed CMS envelope, so
// readProfile has to unwrap the envelope before it parses. A null profile stops the test before
// signingDetails is called.
TEST_P(Profiles, ShowTheirSigningDetails) {
    const ProfileCase& c = GetParam();
    auto profile = zn::profile::readProfile(signedProfile(profilePlist(c.entries)));
    ASSERT_NE(profile, nullptr);
    auto details = signingDetails(profile.get());
    EXPECT_EQ(details.devices, c.devices);
    EXPECT_EQ(details.type, c.type);
    EXPECT_EQ(details.team, c.team);
    EXPECT_EQ(details.teamIdentifier, c.teamIdentifier);
    EXPECT_EQ(details.created, c.created);
    EXPECT_EQ(details.expires, c.expires);
    EXPECT_EQ(details.udid, c.udid);
}

// Held as a std::string so that it compares the same way with the string rows and with the
// optional udid.
const std::string notRead(zn::profile::kNotRead);

// The table pins how signingDetails chooses its rows. Type reads 个人证书 whenever a
// ProvisionedDevices key is present, whatever kind its value is, even an empty array. It reads
// 企业证书 when ProvisionsAllDevices is true, and App Store when that flag is false or neither key
// exists. The device count is taken only from an array and counts every entry, so
// FirstDeviceNotAName gives 2. Otherwise the count reads 不限制. The last lambda names each instance
// after its case name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Profiles,
    ::testing::Values(
        ProfileCase{
            "Development",
            kTeam + kDates + R"(<key>ProvisionedDevices</key><array><string>00008110-000A1B2C3D4E5F60</string>
<string>00008110-000B</string><string>00008110-000C</string></array>)",
            "3 台设备", "个人证书", "Blue Harbor Ltd", "AB12CD34EF", "2026-01-02 11:04:05",
            "2027-01-02 11:04:05", "00008110-000A1B2C3D4E5F60"},
        ProfileCase{"Enterprise", kTeam + kDates + "<key>ProvisionsAllDevices</key><true/>", "不限制",
                    "企业证书", "Blue Harbor Ltd", "AB12CD34EF", "2026-01-02 11:04:05", "2027-01-02 11:04:05",
                    std::nullopt},
        ProfileCase{"EmptyDeviceList", kTeam + kDates + "<key>ProvisionedDevices</key><array/>", "0 台设备",
                    "个人证书", "Blue Harbor Ltd", "AB12CD34EF", "2026-01-02 11:04:05", "2027-01-02 11:04:05",
                    std::nullopt},
        ProfileCase{"AppStore", kTeam + kDates + "<key>ProvisionsAllDevices</key><false/>", "不限制",
                    "App Store", "Blue Harbor Ltd", "AB12CD34EF", "2026-01-02 11:04:05",
                    "2027-01-02 11:04:05", std::nullopt},
        // The envelope is binary: a team named in Chinese survives only when the bytes are taken as they are.
        ProfileCase{"NonAsciiTeam",
                    R"(<key>TeamName</key><string>星港科技有限公司</string>
<key>TeamIdentifier</key><array><string>ZX98YW76VU</string></array>)" +
                        kDates,
                    "不限制", "App Store", "星港科技有限公司", "ZX98YW76VU", "2026-01-02 11:04:05",
                    "2027-01-02 11:04:05", std::nullopt},
        ProfileCase{"ValuesOfTheWrongKind", R"(<key>TeamName</key><integer>7</integer>
<key>TeamIdentifier</key><string>AB12CD34EF</string>
<key>CreationDate</key><string>2026-01-02</string>
<key>ExpirationDate</key><array/>
<key>ProvisionedDevices</key><string>00008110-000A</string>)",
                    "不限制", "个人证书", notRead, notRead, notRead, notRead, std::nullopt},
        ProfileCase{"FirstDeviceNotAName",
                    kTeam + kDates + R"(<key>ProvisionedDevices</key><array><integer>1</integer>
<string>00008110-000B</string></array>)",
                    "2 台设备", "个人证书", "Blue Harbor Ltd", "AB12CD34EF", "2026-01-02 11:04:05",
                    "2027-01-02 11:04:05", std::nullopt}),
    [](const ::testing::TestParamInfo<ProfileCase>& kind) { return std::string(kind.param.name); });

// Each input must make readProfile return null. The inputs are a truncated property list, plain
// text, an empty dictionary, an array root, a key with no value, and no bytes at all. An empty
// dictionary counts as no profile.
TEST(ProfileReading, FindsNoProfileWhereThereIsNone) {
    const std::string plist = profilePlist(kTeam);
    // Keeps everything before the closing tag, so the signed envelope holds a property list that
    // never ends.
    const std::string cut = plist.substr(0, plist.find("</plist>"));
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"no closing tag", signedProfile(cut)},
        {"no property list at all", signedProfile("just text")},
        {"an empty dictionary", signedProfile(profilePlist(""))},
        {"not a dictionary",
         signedProfile("<plist version=\"1.0\"><array><string>a</string></array></plist>")},
        {"a broken property list", signedProfile("<plist version=\"1.0\"><dict><key>A</key></plist>")},
        {"nothing", ""},
    };
    // The reason is streamed into the failure message, so a failing case names itself.
    for (const Case& c : cases) EXPECT_EQ(zn::profile::readProfile(c.bytes), nullptr) << c.why;
}

// With no profile, every row falls back to the not-read text.
TEST(ProfileReading, WithoutAProfileEveryRowSaysNothingWasRead) {
    auto details = signingDetails(nullptr);
    for (const std::string& detail : {details.devices, details.type, details.team, details.teamIdentifier,
                                      details.created, details.expires})
        EXPECT_EQ(detail, notRead);
    // Here udid holds the not-read text. In the parameterised cases that have no usable first
    // device it is empty instead.
    EXPECT_EQ(details.udid, notRead);
}

// readEmbeddedProfile takes a bundle folder and reads the embedded.mobileprovision inside it. It
// returns null when the file is absent and when the path is empty.
TEST(ProfileReading, ReadsTheFileInTheBundleFolder) {
    const fs::path bundle = fs::path(::testing::TempDir()) / "profile-reading-bundle.app";
    // Clearing leftovers from an earlier run makes sure the first lookup sees an empty folder.
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    EXPECT_EQ(zn::profile::readEmbeddedProfile(bundle.string()), nullptr) << "an App Store install has none";
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // read back.
    std::ofstream(bundle / "embedded.mobileprovision", std::ios::binary)
        << signedProfile(profilePlist(kTeam + "<key>ProvisionsAllDevices</key><true/>"));
    auto profile = zn::profile::readEmbeddedProfile(bundle.string());
    ASSERT_NE(profile, nullptr);
    // A true ProvisionsAllDevices flag makes the type 企业证书.
    EXPECT_EQ(zn::profile::determineProfileType(profile.get()), "企业证书");
    EXPECT_EQ(zn::profile::readEmbeddedProfile(""), nullptr);
    fs::remove_all(bundle);
}

}  // namespace
