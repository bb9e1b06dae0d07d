#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/files/sandbox_home.h"
#include "platform/foundation/foundation.h"
#include "platform/services/bundle.h"

namespace host {
namespace {

using objc::Ref;

Ref<> defaultCenter() {
    return objc::send<Ref<>>(objc::getClass("MMServiceCenter"), "defaultCenter");
}

Ref<> serviceOf(const objc::Object* centre, const char* className) {
    return objc::send<Ref<>>(centre, "getService:", objc::getClass(className));
}

std::string field(const objc::Object* obj, const char* key) {
    return stringValue(valueForKey(obj, key)).value_or("?");
}

TEST(Account, ServicesAreOneInstancePerAccountWhicheverWayTheyAreReached) {
    Host app;
    Ref<> centre = defaultCenter();
    ASSERT_TRUE(centre);
    for (const char* name : {"CContactMgr", "CMessageMgr", "WCRedEnvelopesLogicMgr"}) {
        Ref<> first = serviceOf(centre, name);
        ASSERT_TRUE(first) << name;
        EXPECT_EQ(objc::className(first), name);
        EXPECT_EQ(serviceOf(centre, name), first) << name;
        Ref<> context = objc::send<Ref<>>(objc::getClass("MMContext"), "activeUserContext");
        EXPECT_EQ(serviceOf(objc::send<Ref<>>(context, "serviceCenter"), name), first) << name;
    }
    EXPECT_EQ(serviceOf(centre, "CMessageMgr"), Ref<>(&app.messageManager()));
    EXPECT_EQ(serviceOf(centre, "CContact"), nullptr) << "a class that is no service";
}

TEST(Account, ANewHostSignsInAFreshAccountWithServicesOfItsOwn) {
    Ref<> before;
    {
        Host first;
        before = serviceOf(defaultCenter(), "CMessageMgr");
        first.addText(fromContact("wxid_chen02"), "hello");
    }
    EXPECT_EQ(defaultCenter(), nullptr) << "no account once the host has stopped";
    Host second;
    Ref<> after = serviceOf(defaultCenter(), "CMessageMgr");
    EXPECT_NE(after, before);
    EXPECT_TRUE(second.messageManager().messages("wxid_chen02").empty());
}

TEST(Account, ContextAndContactManagerNameTheSignedInUser) {
    Host app;
    Ref<> contacts = serviceOf(defaultCenter(), "CContactMgr");
    Ref<> self = objc::send<Ref<>>(contacts, "getSelfContact");
    EXPECT_EQ(field(self, "m_nsUsrName"), "wxid_lin01");
    EXPECT_EQ(field(self, "m_nsNickName"), "林小舟");
    EXPECT_EQ(field(self, "m_nsAliasName"), "linxz");
    EXPECT_EQ(field(self, "m_nsHeadImgUrl"), app.description().account.headImageUrl);
    EXPECT_EQ(stringValue(objc::send<Ref<>>(objc::getClass("MMContext"), "currentUserName")), "wxid_lin01");

    Ref<> friendContact = objc::send<Ref<>>(contacts, "getContactByName:", NSString::make("wxid_wu04").get());
    EXPECT_EQ(stringValue(objc::send<Ref<>>(friendContact, "getContactDisplayName")), "Wu Hao");
    EXPECT_EQ(objc::send<Ref<>>(contacts, "getContactByName:", NSString::make("wxid_nobody").get()), nullptr);
}

TEST(Account, AContactManagerThatWasOnlyAllocatedStillKnowsTheUser) {
    Host app;
    Ref<> bare = objc::getClass("CContactMgr")->createInstance();
    EXPECT_EQ(field(objc::send<Ref<>>(bare, "getSelfContact"), "m_nsUsrName"), app.userName());
}

TEST(Account, BundleInformationComesFromTheDescription) {
    Description d = standardDescription();
    d.version = "8.0.49";
    d.bundleIdentifier = "app.test.messenger";
    Host app(d);
    EXPECT_EQ(stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey(kCFBundleShortVersionStringKey)),
              "8.0.49");
    EXPECT_EQ(NSBundle::mainBundle()->bundleIdentifier(), "app.test.messenger");
}

TEST(Account, AHomeGivesTheAppItsSandboxAndItsStandardUserDefaults) {
    char pattern[] = "/tmp/host-home-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::filesystem::path home = pattern;
    Description d = standardDescription();
    d.home = home.string();
    Host app(d);
    EXPECT_EQ(files::home(), home.string());
    NSUserDefaults::standardUserDefaults()->setBool(true, "com.example.flag");
    ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->synchronize());
    EXPECT_TRUE(std::filesystem::exists(home / "Library/Preferences" / (d.bundleIdentifier + ".plist")));
    std::filesystem::remove_all(home);
}

struct BadDescription {
    const char* problem;
    void (*spoil)(Description&);
};

class DescriptionProblems : public ::testing::TestWithParam<BadDescription> {};

TEST_P(DescriptionProblems, AreRefusedBeforeAnythingStarts) {
    Description d = standardDescription();
    GetParam().spoil(d);
    EXPECT_THROW(Host{d}, std::invalid_argument);
    EXPECT_EQ(defaultCenter(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Host, DescriptionProblems,
    ::testing::Values(
        BadDescription{"account without user name", [](Description& d) { d.account.userName.clear(); }},
        BadDescription{"name used twice",
                       [](Description& d) { d.contacts.push_back(person("wxid_chen02", "x")); }},
        BadDescription{"group lacking @chatroom",
                       [](Description& d) {
                           d.contacts.push_back(group("club", "x", {}));
                           d.contacts.back().members = {"wxid_lin01"};
                       }},
        BadDescription{
            "unknown member",
            [](Description& d) { d.contacts.push_back(group("9@chatroom", "x", {"wxid_ghost"})); }},
        BadDescription{"account that is a group", [](Description& d) { d.account.userName = "1@chatroom"; }}),
    [](const auto& testCase) {
        std::string name = testCase.param.problem;
        for (char& c : name)
            if (c == ' ' || c == '@') c = '_';
        return name;
    });

}  // namespace
}  // namespace host
