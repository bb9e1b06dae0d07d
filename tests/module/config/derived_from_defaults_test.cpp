/*
 * Tests zn::derivedFromDefaults, which caches the result of a derive function and calls the
 * function again only when the user-defaults store has changed since. It keeps one cached value
 * per thread. A global counter records how often derive actually runs, so each test can tell a
 * cached answer from a fresh derivation.
 */
#include "module/core/config/derived_from_defaults.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr const char* kKey = "com.zephyrnook.test.derived";
// Counts calls to derive. Each test resets it before the calls it measures.
int derivations = 0;

// Reads the key from the standard store, so a missing key yields 0.
long long derive() {
    ++derivations;
    return NSUserDefaults::standardUserDefaults()->integerForKey(kKey);
}

TEST(DerivedFromDefaults, DerivesAgainOnlyAfterTheStoreChanges) {
    NSUserDefaults& store = *NSUserDefaults::standardUserDefaults();
    store.setInteger(1, kKey);
    derivations = 0;
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 1);
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 1);
    EXPECT_EQ(derivations, 1) << "an unchanged store is not read again";

    // Trace: the first two calls cost one derivation, and writing 2 forces a second. Writing an
    // unrelated key then forces a third derivation that still returns 2.
    store.setInteger(2, kKey);
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 2);
    store.setInteger(3, "com.zephyrnook.test.unrelated");
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 2);
    EXPECT_EQ(derivations, 3) << "any change to the store moves the version on";

    // Removing the key changes the store, and the fresh derivation reads the missing key as 0.
    store.removeObjectForKey(kKey);
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 0);
}

TEST(DerivedFromDefaults, EachThreadDerivesItsOwnCopy) {
    NSUserDefaults::standardUserDefaults()->setInteger(7, kKey);
    EXPECT_EQ(zn::derivedFromDefaults<derive>(), 7);
    // The counter is reset after this thread already holds its copy, so the single call counted
    // belongs to the other thread.
    derivations = 0;
    long long seenElsewhere = 0;
    std::thread([&] { seenElsewhere = zn::derivedFromDefaults<derive>(); }).join();
    EXPECT_EQ(seenElsewhere, 7);
    EXPECT_EQ(derivations, 1) << "the other thread derived its own value";
}

}  // namespace
