#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

// A host-like object: some fields only as instance variables, some behind accessors.
struct Contact : Object {
    Ref<> m_nsUsrName;
    Ref<> _nickName;
    unsigned int m_uiSex = 0;
    bool _isBlocked = false;
    double score = 0;
};

class KeyValueCoding : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cls = objc::ClassBuilder<Contact>("KVCContact", objc::rootClass())
                  .ivar("m_nsUsrName", &Contact::m_nsUsrName)
                  .ivar("_nickName", &Contact::_nickName)
                  .ivar("m_uiSex", &Contact::m_uiSex)
                  .ivar("_isBlocked", &Contact::_isBlocked)
                  .ivar("score", &Contact::score)
                  // The getter wins over the variable of the same key, and "get<Key>" over "<key>".
                  .method(
                      "getDisplayName", +[](Object*, SEL) -> Ref<> { return NSString::make("from get"); })
                  .method(
                      "displayName", +[](Object*, SEL) -> Ref<> { return NSString::make("plain"); })
                  .method(
                      "level", +[](Object*, SEL) -> long { return 7; })
                  .method(
                      "setScore:",
                      +[](Object* self, SEL, double d) { static_cast<Contact*>(self)->score = d * 10; })
                  .get();
    }
    static inline objc::Class cls;
};

TEST_F(KeyValueCoding, ReadsFollowTheAccessorThenVariableSearch) {
    Ref<Contact> c = objc::make<Contact>(cls);
    c->m_nsUsrName = NSString::make("wxid_abc");
    c->_nickName = NSString::make("Ann");
    c->m_uiSex = 2;
    c->_isBlocked = true;

    EXPECT_EQ(stringValue(valueForKey(c, "m_nsUsrName")), "wxid_abc");
    EXPECT_EQ(stringValue(valueForKey(c, "nickName")), "Ann") << "_key is searched";
    EXPECT_EQ(stringValue(valueForKey(c, "displayName")), "from get");
    EXPECT_EQ(integerValueOf(valueForKey(c, "m_uiSex")), 2) << "scalars are boxed";
    EXPECT_TRUE(objc::cast<NSNumber>(valueForKey(c, "blocked"))->isBoolean()) << "_isKey is searched";
    EXPECT_EQ(integerValueOf(valueForKey(c, "level")), 7);
}

TEST_F(KeyValueCoding, WritesUseSettersThenVariables) {
    Ref<Contact> c = objc::make<Contact>(cls);
    setValueForKey(c, NSNumber::real(1.5), "score");
    EXPECT_DOUBLE_EQ(c->score, 15.0) << "the setter ran";
    setValueForKey(c, NSString::make("3"), "m_uiSex");
    EXPECT_EQ(c->m_uiSex, 3u) << "a numeric string unboxes as the platform's does";
    setValueForKey(c, NSString::make("Bo"), "nickName");
    EXPECT_EQ(stringValue(c->_nickName), "Bo");
    EXPECT_THROW(setValueForKey(c, nullptr, "m_uiSex"), objc::Exception) << "nil for a scalar";
}

TEST_F(KeyValueCoding, UnknownKeysRaiseAndGuardsSwallowThem) {
    Ref<Contact> c = objc::make<Contact>(cls);
    try {
        valueForKey(c, "m_nsNoSuchField");
        FAIL();
    } catch (const objc::Exception& e) {
        EXPECT_EQ(e.name(), "NSUndefinedKeyException");
        EXPECT_NE(e.reason().find("m_nsNoSuchField"), std::string::npos);
    }
    EXPECT_FALSE(objc::guard([&] { setValueForKey(c, NSString::make("x"), "nope"); }));
    EXPECT_EQ(valueForKey(nullptr, "anything"), nullptr);
}

TEST_F(KeyValueCoding, AReadFollowsMethodsAddedAfterEarlierReads) {
    objc::Class late = objc::defineClass("KVCLateContact", cls);
    Ref<> c = late->createInstance();
    EXPECT_EQ(integerValueOf(valueForKey(c, "m_uiSex")), 0);
    EXPECT_THROW(valueForKey(c, "mood"), objc::Exception);

    objc::addMethod(late, objc::sel("getM_uiSex"), +[](Object*, SEL) -> long { return 9; });
    objc::addMethod(late, objc::sel("mood"), +[](Object*, SEL) -> Ref<> { return NSString::make("calm"); });
    EXPECT_EQ(integerValueOf(valueForKey(c, "m_uiSex")), 9) << "the new getter wins over the variable";
    EXPECT_EQ(stringValue(valueForKey(c, "mood")), "calm");
}

// The unboxed read must give what reading the boxed value would, for every kind of value a key can hold.
TEST_F(KeyValueCoding, DoubleReadsGiveWhatTheBoxedValueGives) {
    Ref<Contact> c = objc::make<Contact>(cls);
    c->m_uiSex = 4000000000u;  // beyond a signed 32-bit integer
    c->_isBlocked = true;
    c->score = -2.5;
    c->m_nsUsrName = NSString::make("1700000000123");
    for (const char* key : {"m_uiSex", "blocked", "score", "level", "m_nsUsrName", "displayName"})
        EXPECT_EQ(doubleValueForKey(c, key), doubleValueOf(valueForKey(c, key).get())) << key;

    c->_nickName = NSDictionary::make({});
    EXPECT_EQ(doubleValueForKey(c, "nickName"), std::nullopt) << "neither a number nor a string";
    EXPECT_THROW(doubleValueForKey(c, "m_nsNoSuchField"), objc::Exception);
    EXPECT_EQ(doubleValueForKey(nullptr, "score"), std::nullopt);
    auto entries = NSDictionary::make({{NSString::make("createTime"), NSNumber::integer(1700000000)}});
    EXPECT_EQ(doubleValueForKey(entries, "createTime"), 1700000000.0) << "a class's own valueForKey: answers";
}

TEST_F(KeyValueCoding, ClassesMayRefuseDirectVariableAccess) {
    objc::Class strict = objc::defineClass("KVCStrictContact", cls);
    objc::addMethod(
        objc::getMetaClass(strict), objc::sel("accessInstanceVariablesDirectly"),
        +[](Object*, SEL) { return false; });
    Ref<> c = strict->createInstance();
    EXPECT_THROW(valueForKey(c, "m_uiSex"), objc::Exception);
    EXPECT_EQ(integerValueOf(valueForKey(c, "level")), 7) << "accessors still answer";
}

TEST_F(KeyValueCoding, CollectionsAnswerByTheirContents) {
    auto inner = NSDictionary::make({{NSString::make("city"), NSString::make("Shenzhen")}});
    auto outer = NSDictionary::make({{NSString::make("address"), inner}});
    EXPECT_EQ(stringValue(valueForKeyPath(outer, "address.city")), "Shenzhen");
    EXPECT_EQ(valueForKeyPath(outer, "address.zip"), nullptr);

    Ref<Contact> a = objc::make<Contact>(cls), b = objc::make<Contact>(cls);
    a->m_uiSex = 1;
    Ref<NSArray> each = objc::cast<NSArray>(valueForKey(NSArray::make({a, b}), "m_uiSex"));
    ASSERT_NE(each, nullptr);
    EXPECT_EQ(integerValueOf(each->objectAtIndex(0)), 1);
    EXPECT_EQ(integerValueOf(each->objectAtIndex(1)), 0);
}

}  // namespace
