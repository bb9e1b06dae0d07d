#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

Slot<long()> hookSlots[8];
template <int N>
long hooked(Object* self, SEL cmd) {
    return hookSlots[N](self, cmd) + 1;
}

// Senders run while other threads define classes, add methods and install a hook chain: every send must
// see either the old or the new implementation, never a torn one, and the final state must be complete.
TEST(Concurrency, HooksAndDefinitionsWhileOtherThreadsSend) {
    Class cls = ClassBuilder<Object>("BusyHost", rootClass())
                    .method(
                        "value", +[](Object*, SEL) -> long { return 0; })
                    .get();
    Ref<> obj = cls->createInstance();
    std::atomic<bool> done{false};
    std::atomic<long> sends{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < 2; ++t) {
        senders.emplace_back([&] {
            long last = 0;
            while (!done.load()) {
                long v = send<long()>(obj, "value");
                EXPECT_GE(v, last) << "hooks only ever add";
                last = v;
                EXPECT_TRUE(respondsToSelector(obj, sel("value")));
                sends.fetch_add(1);
            }
        });
    }
    std::thread definer([&] {
        for (int i = 0; i < 200; ++i) {
            Class c = defineClass("BusyChild" + std::to_string(i), cls);
            addMethod(
                c, sel("extra" + std::to_string(i)), +[](Object*, SEL) -> long { return 1; });
        }
    });
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (hookMessage(cls, sel("value"), hooked<N>, hookSlots[N]), ...);
    }
    (std::make_integer_sequence<int, 8>{});
    definer.join();
    while (sends.load() < 1000) std::this_thread::yield();
    done = true;
    for (auto& t : senders) t.join();

    EXPECT_EQ(send<long()>(obj, "value"), 8);
    EXPECT_EQ(send<long()>(getClass("BusyChild199")->createInstance(), "value"), 8);
}

// Each thread remembers selectors by spelling: far more spellings than it remembers, read from one reused
// buffer on four threads, must still give one selector per spelling, equal across threads.
TEST(Concurrency, SelectorsInternedOnManyThreadsAreOnePerSpelling) {
    constexpr int kSpellings = 3000;
    std::vector<std::vector<SEL>> seen(4, std::vector<SEL>(kSpellings));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            std::string buffer;
            for (int round = 0; round < 2; ++round)
                for (int i = 0; i < kSpellings; ++i) {
                    buffer = "spelling" + std::to_string((i + static_cast<int>(t) * 7) % kSpellings) + ":";
                    SEL s = sel(buffer);
                    EXPECT_EQ(selName(s), buffer);
                    seen[t][static_cast<std::size_t>((i + static_cast<int>(t) * 7) % kSpellings)] = s;
                }
        });
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < kSpellings; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(seen[0][at], sel("spelling" + std::to_string(i) + ":"));
        for (std::size_t t = 1; t < seen.size(); ++t) ASSERT_EQ(seen[t][at], seen[0][at]) << i;
    }
}

}  // namespace
}  // namespace objc
