// A chat screen's reloadData and the layout pass after it, for a chat of 1,000 and of 10,000 messages: first
// the bare host, then the same host with the module loaded and message merge, time labels and avatar display
// all on. The cells' time texts are worked out in the background; the main queue's share is measured.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <map>
#include <string>

#include "bench/ratio_reporter.h"
#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/main_queue.h"

namespace {

constexpr const char* kSmallChat = "wxid_chen02";
constexpr const char* kLargeChat = "wxid_zhao03";

host::Host& app() {
    static host::Host& running = []() -> host::Host& {
        dispatch::useVirtualClock();
        auto* made = new host::Host();
        // Runs of one sender 20 s apart, the user answering every fifth message, a long pause every seventh.
        unsigned int time = 1767571200;
        for (auto [chat, count] : {std::pair{kSmallChat, 1000}, std::pair{kLargeChat, 10000}})
            for (int i = 0; i < count; ++i) {
                time += i % 7 == 6 ? 400 : 20;
                const bool mine = i % 5 == 4;
                auto message = host::CMessageWrap::make(1, mine ? made->userName() : chat,
                                                        mine ? chat : made->userName(), "下午三点在老地方见");
                message->createTime = time;
                made->addMessage(chat, message.get());
            }
        dispatch::drainMainQueue();
        return *made;
    }();
    return running;
}

bool moduleLoaded = false;

void reloadAndLayOut(benchmark::State& state, const char* chat) {
    auto screen = app().openChat(chat);
    dispatch::drainMainQueue();
    UIWindow& window = app().window();
    window.layoutIfNeeded();
    for (auto _ : state) {
        screen->tableView()->reloadData();
        window.layoutIfNeeded();
        dispatch::drainMainQueue();
    }
    app().closeChat(screen.get());
    dispatch::drainMainQueue();
}

const char* chatOf(const benchmark::State& state) {
    return state.range(0) == 1000 ? kSmallChat : kLargeChat;
}

void ReloadBareHost(benchmark::State& state) {
    if (moduleLoaded)
        return state.SkipWithError("the module is loaded already: the bare host must run first");
    reloadAndLayOut(state, chatOf(state));
}
BENCHMARK(ReloadBareHost)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ReloadWithModule(benchmark::State& state) {
    if (!moduleLoaded) {
        app();
        NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
        d.setBool(true, "com.zephyrnook.avatar.round.enabled");  // read at load
        d.setBool(true, "com.zuq.messagemerge.hideLeftAvatar");
        if (!dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL)) return state.SkipWithError(dlerror());
        moduleLoaded = true;
        d.setBool(true, "com.zephyrnook.messageTime.enabled");
        d.setBool(true, "com.zephyrnook.avatar.hideOtherPrivate");
    }
    reloadAndLayOut(state, chatOf(state));
}
BENCHMARK(ReloadWithModule)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool ratios =
    bench::compare("ReloadWithModule/1000", "ReloadBareHost/1000", "<= 1.3x") &&
    bench::compare("ReloadWithModule/10000", "ReloadBareHost/10000", "<= 1.3x");

}  // namespace
