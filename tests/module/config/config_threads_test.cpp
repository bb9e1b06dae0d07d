// The manager and the set used from several threads at once; run under the thread sanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "module/core/config/config_manager.h"
#include "module/core/config/thread_safe_set.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/services/notification_center.h"

namespace {

using objc::Object;
using objc::Ref;

// Four threads run 300 rounds each. The final checks follow from these numbers: 299 is each
// thread's last write, and the set ends with 1200 members.
constexpr int kThreads = 4;
constexpr int kRounds = 300;

// Starts kThreads threads, each calling body with its index from 0 to 3, and joins them all before
// returning.
template <class Body>
void onThreads(Body body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(body, t);
    for (std::thread& thread : threads) thread.join();
}

TEST(ConfigManagerThreads, ConcurrentReadsWritesClearsAndObserversKeepEveryThreadsLastWrite) {
    dispatch::useVirtualClock();
    // A private in-memory store keeps this test's keys out of the standard user defaults.
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    Ref<ZNConfigManager> manager = ZNConfigManager::make(store);
    Ref<NSString> shared = NSString::make("com.zephyrnook.test.shared");
    // Atomic because every thread registers the same lambda, which increments this counter.
    std::atomic<int> observed{0};

    onThreads([&](int t) {
        // Each thread owns one key, so that key can only end on its thread's last write, i = 299.
        Ref<NSString> own = NSString::make("com.zephyrnook.test.thread" + std::to_string(t));
        Ref<> observer = objc::rootClass()->createInstance();
        for (int i = 0; i < kRounds; ++i) {
            manager->setInteger(i, own);
            // A read straight after a write on the same thread must see that write, whatever the
            // other threads clear or write meanwhile.
            EXPECT_EQ(manager->integerForKey(own, -1), i);
            manager->boolForKey(shared, false);
            // Adding and removing the same observer each round churns the observer table while the
            // other threads write the shared key.
            manager->addObserver(observer, shared, [&](NSString*, Object*) { ++observed; });
            manager->setBool(i % 2 == 0, shared);
            // Clears the whole cache on rounds 0, 50, ..., 250, six times per thread, racing with
            // the other threads' cached reads.
            if (i % 50 == 0) manager->clearCache();
            manager->removeObserver(observer);
        }
    });

    for (int t = 0; t < kThreads; ++t) {
        Ref<NSString> own = NSString::make("com.zephyrnook.test.thread" + std::to_string(t));
        EXPECT_EQ(store->integerForKey(own->utf8()), kRounds - 1);
        // Dropping the cached copy forces a read through to the store, and that read must agree
        // with the store.
        manager->clearCacheForKey(own);
        EXPECT_EQ(manager->integerForKey(own, -1), kRounds - 1);
    }
    // Runs the change notifications that the writes left queued.
    dispatch::advance(0);
    EXPECT_GT(observed.load(), 0) << "observers registered at a write ran on the main queue";
}

TEST(ThreadSafeSetThreads, ConcurrentAddsRemovesAndEnumerationsLoseNothing) {
    Ref<ZNThreadSafeSet> set = ZNThreadSafeSet::make();
    onThreads([&](int t) {
        for (int i = 0; i < kRounds; ++i) {
            Ref<NSString> member = NSString::make(std::to_string(t) + ":" + std::to_string(i));
            set->addObject(member);
            // Every thread adds and removes an equal but freshly made "doomed" string, so removal
            // has to match by content rather than by object.
            set->addObject(NSString::make("doomed"));
            set->removeObject(NSString::make("doomed"));
            EXPECT_TRUE(set->containsObject(member));
            // Stops at the first element, which exercises enumeration while the other threads
            // mutate the set.
            set->enumerateObjectsUsingBlock([](Object*, bool& stop) { stop = true; });
            set->allObjects();
        }
    });
    // One thread's add can land after another thread's last remove, so "doomed" may survive.
    // Removing it here leaves only the 1200 unique "t:i" members.
    set->removeObject(NSString::make("doomed"));
    EXPECT_EQ(set->count(), static_cast<std::size_t>(kThreads * kRounds));
}

// A memory warning delivered on another thread while managers come and go: the warning never reaches one
// that is being destroyed (the sanitizer presets make a use after free loud).
TEST(ConfigManagerThreads, MemoryWarningsWhileManagersAreDestroyedAreSafe) {
    dispatch::useVirtualClock();
    Ref<NSUserDefaults> store = NSUserDefaults::makeInMemory();
    std::atomic<bool> done{false};
    // Posts memory warnings in a tight loop from its own thread until done is set.
    std::thread warner([&] {
        while (!done)
            NSNotificationCenter::defaultCenter()->post("UIApplicationDidReceiveMemoryWarningNotification");
    });
    // 3000 managers are created and destroyed on this thread while warnings arrive. Each must stop
    // receiving warnings before it is freed.
    for (int i = 0; i < kRounds * 10; ++i) {
        Ref<ZNConfigManager> manager = ZNConfigManager::make(store);
        manager->setBool(true, NSString::make("com.zephyrnook.test.enabled"));
    }
    Ref<NSString> key = NSString::make("com.zephyrnook.test.enabled");
    // Caches true for the key, then changes the store directly, so only a purge of the cache can
    // reveal false.
    Ref<ZNConfigManager> survivor = ZNConfigManager::make(store);
    survivor->setBool(true, key);
    store->setBool(false, key->utf8());
    while (survivor->boolForKey(key, true)) std::this_thread::yield();  // a later warning empties its cache
    // The warner is stopped only after the survivor has been purged at least once.
    done = true;
    warner.join();
    EXPECT_FALSE(survivor->boolForKey(key, true));
    dispatch::advance(0);  // the change notifications still queued run against managers kept alive by them
}

}  // namespace
