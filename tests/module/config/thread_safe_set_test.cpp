#include "module/core/config/thread_safe_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/nsblock.h"

namespace {

using objc::Object;
using objc::Ref;
using ::testing::UnorderedElementsAre;

Ref<NSString> str(std::string_view text) {
    return NSString::make(text);
}

std::vector<std::string> textsOf(const NSArray* array) {
    std::vector<std::string> texts;
    for (const Ref<>& item : array->items()) texts.push_back(stringValue(item).value_or("?"));
    return texts;
}

TEST(ThreadSafeSet, KeepsDistinctMembersAndIgnoresNil) {
    Ref<ZNThreadSafeSet> set = ZNThreadSafeSet::make(NSArray::make({str("a"), str("b"), str("a")}));
    set->addObject(str("c"));
    set->addObject(nullptr);
    set->removeObject(nullptr);
    set->removeObject(str("b"));
    EXPECT_EQ(set->count(), 2u);
    EXPECT_TRUE(set->containsObject(str("a")));
    EXPECT_FALSE(set->containsObject(str("b")));
    EXPECT_FALSE(set->containsObject(nullptr));
    EXPECT_THAT(textsOf(set->allObjects()), UnorderedElementsAre("a", "c"));

    set->removeAllObjects();
    EXPECT_EQ(set->count(), 0u);
}

TEST(ThreadSafeSet, EnumerationMayChangeTheSetAndDoesNotVisitWhatItAdds) {
    Ref<ZNThreadSafeSet> set = ZNThreadSafeSet::make(NSArray::make({str("a"), str("b")}));
    std::vector<std::string> visited;
    set->enumerateObjectsUsingBlock([&](Object* member, bool&) {
        visited.push_back(stringValue(member).value_or("?"));
        set->addObject(str("added by " + visited.back()));
        set->removeObject(member);
    });
    EXPECT_THAT(visited, UnorderedElementsAre("a", "b"));
    EXPECT_THAT(textsOf(set->allObjects()), UnorderedElementsAre("added by a", "added by b"));
}

TEST(ThreadSafeSet, EnumerationEndsWhenTheBlockSetsStop) {
    Ref<ZNThreadSafeSet> set = ZNThreadSafeSet::make(NSArray::make({str("a"), str("b"), str("c")}));
    int calls = 0;
    set->enumerateObjectsUsingBlock([&](Object*, bool& stop) { stop = ++calls == 2; });
    EXPECT_EQ(calls, 2);
}

TEST(ThreadSafeSet, RuntimeInstancesAnswerTheSetsSelectors) {
    Ref<> set = objc::send<Ref<>>(objc::getClass("ZNThreadSafeSet")->createInstance(),
                                  "initWithArray:", NSArray::make({str("a")}).get());
    objc::send<void>(set, "addObject:", str("b").get());
    EXPECT_EQ(objc::send<unsigned long>(set, "count"), 2u);
    EXPECT_TRUE(objc::send<bool>(set, "containsObject:", str("b").get()));

    std::vector<std::string> visited;
    auto block = Block<void(Object*, bool&)>::make(
        [&](Object* member, bool&) { visited.push_back(stringValue(member).value_or("?")); });
    objc::send<void>(set, "enumerateObjectsUsingBlock:", block.get());
    EXPECT_THAT(visited, UnorderedElementsAre("a", "b"));
    EXPECT_NO_THROW(objc::send<void>(set, "enumerateObjectsUsingBlock:", str("not a block").get()));

    // A wrong kind of argument changes nothing and raises nothing; an init gives nil.
    EXPECT_EQ(objc::send<Ref<>>(objc::getClass("ZNThreadSafeSet")->createInstance(),
                                "initWithArray:", str("not an array").get()),
              nullptr);
}

}  // namespace
