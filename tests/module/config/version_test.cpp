#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "module/core/config/version_checker.h"
#include "module/core/config/version_gate.h"
#include "platform/foundation/foundation.h"
#include "platform/services/bundle.h"

namespace {

using objc::Ref;

Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

void setHostVersions(std::optional<std::string> shortVersion, std::optional<std::string> bundleVersion) {
    auto info = NSMutableDictionary::make();
    if (shortVersion) info->setObject(str(*shortVersion), kCFBundleShortVersionStringKey);
    if (bundleVersion) info->setObject(str(*bundleVersion), kCFBundleVersionKey);
    NSBundle::mainBundle()->setContents("/host.app", info);
}

struct Comparison {
    std::optional<std::string> a, b;
    long expected;
};

class CompareVersion : public ::testing::TestWithParam<Comparison> {};

TEST_P(CompareVersion, OrdersComponentByComponent) {
    const Comparison& c = GetParam();
    Ref<NSString> a = c.a ? str(*c.a) : nullptr, b = c.b ? str(*c.b) : nullptr;
    EXPECT_EQ(ZNVersionChecker::compareVersion(a, b), c.expected);
    EXPECT_EQ(ZNVersionChecker::compareVersion(b, a), -c.expected) << "and the other way round";
    EXPECT_EQ(
        objc::send<long>(objc::getClass("ZNVersionChecker"), "compareVersion:withVersion:", a.get(), b.get()),
        c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CompareVersion,
    ::testing::Values(Comparison{"8.0.55", "8.0.55.1", -1}, Comparison{"8.0.60", "8.0.6", 1},
                      Comparison{"", "0", 0}, Comparison{"8.0", "8.0.0", 0}, Comparison{"8.0.10", "8.0.9", 1},
                      Comparison{"8.0.55b", "8.0.55", 0}, Comparison{"8.beta", "8.0", 0},
                      Comparison{" 8.-1", "8.0", -1}, Comparison{std::nullopt, "0.0.0", 0},
                      Comparison{std::nullopt, "0.1", -1}, Comparison{"10.0", "9.99.99", 1}));

TEST(VersionChecker, ReadsTheShortVersionElseTheBundleVersionElseZeros) {
    setHostVersions("8.0.55", "8.0.55.33");
    EXPECT_EQ(ZNVersionChecker::make()->currentWeChatVersion(), "8.0.55");
    setHostVersions("", "8.0.49.20");
    EXPECT_EQ(ZNVersionChecker::make()->currentWeChatVersion(), "8.0.49.20");
    setHostVersions(std::nullopt, std::nullopt);
    EXPECT_EQ(ZNVersionChecker::make()->currentWeChatVersion(), "0.0.0");
}

TEST(VersionChecker, SharedCheckerReadsTheVersionOnce) {
    setHostVersions("8.0.50", std::nullopt);
    Ref<> checker = objc::send<Ref<>>(objc::getClass("ZNVersionChecker"), "sharedChecker");
    setHostVersions("9.0", std::nullopt);
    EXPECT_EQ(stringValue(objc::send<Ref<>>(checker, "currentWeChatVersion")), "8.0.50");
    objc::send<void>(checker, "detectWeChatVersion");
    EXPECT_EQ(stringValue(objc::send<Ref<>>(checker, "currentWeChatVersion")), "9.0") << "unless asked again";
}

TEST(VersionChecker, RangesIncludeBothEnds) {
    setHostVersions("8.0.55", std::nullopt);
    Ref<ZNVersionChecker> checker = ZNVersionChecker::make();
    EXPECT_TRUE(checker->isVersionAtLeast(str("")));
    EXPECT_TRUE(checker->isVersionAtLeast(nullptr));
    EXPECT_TRUE(checker->isVersionAtLeast(str("8.0.55")));
    EXPECT_FALSE(checker->isVersionAtLeast(str("8.0.56")));
    EXPECT_TRUE(checker->isVersionBetween(str("8.0.55"), str("8.0.55")));
    EXPECT_TRUE(checker->isVersionBetween(str("8.0"), str("8.1")));
    EXPECT_FALSE(checker->isVersionBetween(str("8.0"), str("8.0.54")));
    EXPECT_FALSE(checker->isVersionBetween(nullptr, str("9")));
    EXPECT_FALSE(checker->isVersionBetween(str("8"), nullptr));
}

struct GateCase {
    std::optional<std::string> shortVersion;
    bool reaches;
};

class VersionGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(VersionGate, OpensAt8_0_55ComparingDigitRunsByValue) {
    EXPECT_EQ(zn::versionReachesGate(GetParam().shortVersion), GetParam().reaches);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionGate,
                         ::testing::Values(GateCase{"8.0.55", true}, GateCase{"8.0.56", true},
                                           GateCase{"8.0.100", true}, GateCase{"8.1", true},
                                           GateCase{"10.0.0", true}, GateCase{"8.0.54", false},
                                           GateCase{"8.0.6", false}, GateCase{"8.0.5", false},
                                           GateCase{"7.9.99", false}, GateCase{"", false},
                                           GateCase{std::nullopt, true}));

TEST(VersionGate, IsDecidedOnceFromTheMainBundle) {
    setHostVersions("8.0.54", std::nullopt);
    EXPECT_FALSE(zn::hostVersionReachesGate());
    setHostVersions("8.0.60", std::nullopt);
    EXPECT_FALSE(zn::hostVersionReachesGate());
}

}  // namespace
