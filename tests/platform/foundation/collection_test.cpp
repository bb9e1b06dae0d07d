#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"

using objc::Ref;

namespace {

Ref<> str(const char* s) {
    return NSString::make(s);
}

TEST(Dictionaries, KeysByValueInInsertionOrder) {
    Ref<NSMutableDictionary> d = NSMutableDictionary::make();
    d->setObject(NSNumber::integer(1), str("b"));
    d->setObject(NSNumber::integer(2), str("a"));
    d->setObject(str("one"), NSNumber::integer(1));
    d->setObject(NSNumber::integer(3), str("b"));  // replaces, keeps its place

    ASSERT_EQ(d->count(), 3u);
    EXPECT_EQ(stringValue(d->entries()[0].first), "b");
    EXPECT_EQ(integerValueOf(d->objectForKey("b")), 3);
    EXPECT_EQ(stringValue(d->objectForKey(NSNumber::real(1.0))), "one") << "@1.0 finds the key @1";
    EXPECT_EQ(d->objectForKey("missing"), nullptr);

    d->removeObjectForKey("b");
    EXPECT_EQ(d->count(), 2u);
    EXPECT_EQ(integerValueOf(d->objectForKey(str("a"))), 2);
    EXPECT_EQ(stringValue(d->objectForKey(NSNumber::integer(1))), "one");
}

TEST(Dictionaries, MutableKeysAreCopiedAndNilIsRefused) {
    Ref<NSMutableString> key = NSMutableString::make("name");
    Ref<NSMutableDictionary> d = NSMutableDictionary::make();
    d->setObject(str("v"), key);
    key->setString("other");
    EXPECT_EQ(stringValue(d->objectForKey("name")), "v");
    EXPECT_THROW(d->setObject(nullptr, "k"), objc::Exception);
    EXPECT_THROW(d->setObject(str("v"), static_cast<objc::Object*>(nullptr)), objc::Exception);

    objc::send<void(objc::id, objc::id)>(d, "setValue:forKey:", nullptr, str("name").get());
    EXPECT_EQ(d->count(), 0u) << "a nil value through key-value coding removes";
}

TEST(Dictionaries, EqualityComparesEntries) {
    auto a = NSDictionary::make({{str("k"), NSNumber::integer(1)}, {str("j"), str("x")}});
    auto b = NSDictionary::make({{str("j"), str("x")}, {str("k"), NSNumber::boolean(true)}});
    auto c = NSDictionary::make({{str("k"), NSNumber::integer(2)}, {str("j"), str("x")}});
    EXPECT_TRUE(a->isEqualToDictionary(b));
    EXPECT_FALSE(a->isEqualToDictionary(c));
    EXPECT_EQ(stringValue(objc::send<Ref<>()>(a, "allKeys").get()), std::nullopt);
    EXPECT_EQ(objc::cast<NSArray>(objc::send<Ref<>()>(a, "allKeys"))->count(), 2u);
}

TEST(Arrays, BoundsAreCheckedAndEqualityIsByValue) {
    Ref<NSMutableArray> a = NSMutableArray::make({str("x"), NSNumber::integer(1)});
    a->insertObject(str("first"), 0);
    a->addObject(str("x"));
    EXPECT_EQ(a->count(), 4u);
    EXPECT_EQ(a->indexOfObject(NSNumber::real(1.0)), 2);
    EXPECT_EQ(a->indexOfObject(str("absent")), NSNotFound);
    a->removeObject(str("x"));
    EXPECT_EQ(a->count(), 2u) << "every equal object goes";
    EXPECT_THROW(a->objectAtIndex(2), objc::Exception);
    EXPECT_THROW(a->addObject(nullptr), objc::Exception);
    EXPECT_THROW(a->insertObject(str("y"), 5), objc::Exception);
    EXPECT_TRUE(a->isEqualToArray(NSArray::make({str("first"), NSNumber::boolean(true)})));
    EXPECT_EQ(objc::send<Ref<>(unsigned long)>(a, "objectAtIndex:", 0UL), a->firstObject());
}

TEST(Sets, DistinctByValue) {
    Ref<NSMutableSet> s = NSMutableSet::make({str("a"), str("a"), NSNumber::integer(1), NSNumber::real(1.0)});
    EXPECT_EQ(s->count(), 2u);
    EXPECT_TRUE(s->containsObject(str("a")));
    s->removeObject(NSNumber::boolean(true));
    EXPECT_EQ(s->count(), 1u);
}

TEST(ValueObjects, DataDatesAndNull) {
    EXPECT_TRUE(objc::send<bool>(NSData::make("abc"), "isEqual:", NSData::make("abc").get()));
    EXPECT_FALSE(objc::send<bool>(NSData::make("abc"), "isEqual:", NSData::make("abd").get()));
    auto date = NSDate::withTimeIntervalSince1970(NSDate::kReferenceDateOffset + 10);
    EXPECT_DOUBLE_EQ(date->timeIntervalSinceReferenceDate(), 10);
    EXPECT_EQ(NSNull::null(), NSNull::null());
    EXPECT_EQ(objc::getClass("NSNull"), NSNull::staticClass());
}

}  // namespace
