// A 500-message batch taken in through the sync handler's BatchAddMsg:ShowPush:, first by the bare host, then
// with the module loaded into the same host, blocking switched on and 1,000 chats blocked. None of the
// batch's chats is blocked, so both runs hand the host the same work and the difference is the filter's.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "host/host.h"
#include "host/sync_handler.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace {

constexpr int kBatchSize = 500, kBlockedChats = 1000;
// The host keeps every message: both runs add the same number, each to chats of their own.
constexpr benchmark::IterationCount kBatches = 400;

host::Host& app() {
    static host::Host& running = *new host::Host();
    return running;
}

bool moduleLoaded = false;

std::vector<objc::Ref<>> batch(const std::string& group, const std::string& member,
                               const std::string& person) {
    std::vector<objc::Ref<>> messages;
    for (int i = 0; i < kBatchSize; ++i) {
        const bool inGroup = i % 3 != 0;
        messages.push_back(
            host::CMessageWrap::make(1, inGroup ? group : person, app().userName(), "几点出发"));
        if (inGroup) objc::cast<host::CMessageWrap>(messages.back())->groupSender = NSString::make(member);
    }
    return messages;
}

void takeIn(benchmark::State& state, const std::vector<objc::Ref<>>& messages) {
    auto handler = objc::cast<host::SyncCmdHandler>(host::SyncCmdHandler::staticClass()->createInstance());
    const objc::SEL batchAdd = objc::sel("BatchAddMsg:ShowPush:");
    for (auto _ : state) {
        handler->msgList = NSMutableArray::make(messages);
        benchmark::DoNotOptimize(
            objc::send<bool(unsigned int, unsigned int)>(handler.get(), batchAdd, 1u, 1u));
    }
}

void BatchBareHost(benchmark::State& state) {
    if (moduleLoaded) {
        state.SkipWithError("the module is loaded already: the bare host must run first");
        return;
    }
    takeIn(state, batch("20431@chatroom", "wxid_chen02", "wxid_zhao03"));
}
BENCHMARK(BatchBareHost)->Iterations(kBatches);

void BatchWithModule(benchmark::State& state) {
    if (!moduleLoaded) {
        app();
        if (!dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL)) {
            state.SkipWithError(dlerror());
            return;
        }
        moduleLoaded = true;
        auto blocked = NSMutableDictionary::make();
        for (int i = 0; i < kBlockedChats; ++i)
            blocked->setObject(NSNumber::boolean(true).get(), std::to_string(70000 + i) + "@chatroom");
        NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
        defaults->setObject(blocked.get(), "com.zephyrnook.messageIgnore.chatMap");
        defaults->setBool(true, "com.zephyrnook.messageIgnore.enabled");
    }
    takeIn(state, batch("58812@chatroom", "wxid_wu04", "wxid_chen02"));
}
BENCHMARK(BatchWithModule)->Iterations(kBatches);

[[maybe_unused]] const bool ratios =
    bench::compare("BatchWithModule/iterations:400", "BatchBareHost/iterations:400", "<= 1.2x");

}  // namespace
