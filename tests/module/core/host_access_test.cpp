#include <gtest/gtest.h>

#include <filesystem>

#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "module/core/host/sandbox_paths.h"
#include "platform/files/extended_attributes.h"
#include "platform/foundation/foundation.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

// Just enough of a host for the access patterns: a message whose first sender field raises, and a contact.
struct Contact : Object {
    Ref<> userName;
};
struct Message : Object {
    Ref<> actualSender;
    Ref<> realSender;
};

Ref<Contact> contact(const char* userName) {
    static objc::Class cls = objc::ClassBuilder<Contact>("AccessContact", objc::rootClass())
                                 .ivar("userName", &Contact::userName)
                                 .get();
    Ref<Contact> c = objc::make<Contact>(cls);
    c->userName = NSString::make(userName);
    return c;
}

objc::Class messageClass() {
    static objc::Class cls =
        objc::ClassBuilder<Message>("AccessMessage", objc::rootClass())
            .ivar("m_nsActualSender", &Message::actualSender)
            .ivar("m_nsRealSender", &Message::realSender)
            .method(
                "m_nsRealChatUsr",
                +[](Object*, SEL) -> Ref<> { objc::raise("NSUndefinedKeyException", "no"); })
            .get();
    return cls;
}

TEST(HostAccess, CandidateReadGoesThroughARaisingKeyToASenderObject) {
    Ref<Message> msg = objc::make<Message>(messageClass());
    msg->actualSender = contact("wxid_sender");
    EXPECT_EQ(zn::candidateNameRead(msg, zn::candidates::groupSender), "wxid_sender");

    msg->actualSender = contact("");  // an empty name moves on to the next candidate
    msg->realSender = NSString::make("wxid_real");
    EXPECT_EQ(zn::candidateNameRead(msg, zn::candidates::groupSender), "wxid_real");

    msg->realSender = NSNull::null();
    EXPECT_EQ(zn::candidateNameRead(msg, zn::candidates::groupSender), std::nullopt);
    EXPECT_EQ(zn::candidateNameRead(nullptr, zn::candidates::groupSender), std::nullopt);
}

TEST(HostAccess, SafeReadsAndGuardedCallsNeverRaise) {
    Ref<Message> msg = objc::make<Message>(messageClass());
    msg->actualSender = NSString::make("x");
    EXPECT_EQ(zn::safeValueForKey(msg, "m_nsRealChatUsr"), nullptr) << "raising read";
    EXPECT_EQ(zn::safeValueForKey(msg, "noSuchKey"), nullptr);
    EXPECT_EQ(zn::safeValueForKey(msg, ""), nullptr);
    EXPECT_EQ(stringValue(zn::safeValueForKey(msg, "m_nsActualSender")), "x");

    EXPECT_EQ(zn::guardedCall<Ref<>>(msg, objc::sel("m_nsRealChatUsr")), std::nullopt) << "raised inside";
    EXPECT_EQ(zn::guardedCall<long>(msg, objc::sel("count")), std::nullopt) << "not answered: no call";
    EXPECT_EQ(stringValue(zn::ivarRead(msg, {"m_nsRealSender", "m_nsActualSender"})), "x")
        << "first that is set";
    EXPECT_EQ(stringValue(zn::selectorOrKeyRead(msg, "m_nsActualSender")), "x");
}

TEST(HostAccess, AGuardedCallIntoAMethodOfOtherTypesMakesNoCall) {
    static int calls = 0;
    objc::Class cls = objc::ClassBuilder<Object>("AccessOtherRelease", objc::rootClass())
                          .method(
                              "getSelfContact",
                              +[](Object*, SEL) -> long {
                                  ++calls;
                                  return 7;
                              })
                          .method(
                              "reload:", +[](Object*, SEL, long) { ++calls; })
                          .get();
    Ref<> host = objc::make<Object>(cls);
    EXPECT_EQ(zn::guardedCall<Ref<>>(host, objc::sel("getSelfContact")), std::nullopt);
    EXPECT_FALSE(zn::guardedPerform(host, objc::sel("reload:"), NSString::make("x").get()));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(zn::guardedCall<long>(host, objc::sel("getSelfContact")), 7) << "the host's own types work";
    EXPECT_THROW(objc::send<Ref<>()>(host, "getSelfContact"), objc::SignatureMismatch)
        << "an unguarded send of the wrong signature stays a hard error";
}

TEST(HostAccess, LongFormServiceLookupWithNeitherContextSelectorGivesNothing) {
    static int centreCalls = 0;
    objc::ClassBuilder<Object>("MMServiceCenter", objc::rootClass())
        .classMethod(
            "defaultCenter",
            +[](Object* self, SEL) -> Ref<> {
                ++centreCalls;
                return Ref<>(self);
            })
        .classMethod(
            "getService:", +[](Object*, SEL, objc::Class cls) -> Ref<> { return cls->createInstance(); });
    objc::ClassBuilder<Object>("MMContext", objc::rootClass());
    objc::ClassBuilder<Object>("CContactMgr", objc::rootClass());

    EXPECT_EQ(zn::hostServiceInContext("CContactMgr"), nullptr);
    EXPECT_EQ(centreCalls, 0) << "no context, so the centre is never asked";
    EXPECT_EQ(objc::className(zn::hostService("CContactMgr")), "CContactMgr") << "the short form still works";
    EXPECT_EQ(zn::hostService("NoSuchService"), nullptr);
}

TEST(SandboxPaths, ProtectingAPathThatIsAFileStillMarksIt) {
    auto dir = std::filesystem::temp_directory_path() / ("zn-protect-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "plain-file";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);

    CSProtectDirectoryFromCleanup(NSString::make(file.string()));
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "creation fails quietly";
    auto mark = files::extendedAttribute(file.string(), "com.apple.MobileBackup");
    if (mark) {  // where the file system keeps user attributes
        EXPECT_EQ(*mark, std::string("\x01", 1));
    }

    auto fresh = dir / "a" / "b";
    CSProtectDirectoryFromCleanup(NSString::make(fresh.string()));
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    CSProtectDirectoryFromCleanup(NSString::make(""));  // nothing happens
    std::filesystem::remove_all(dir);
}

}  // namespace
