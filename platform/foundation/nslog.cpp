#include "platform/foundation/nslog.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {
std::mutex& sinkLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::function<void(std::string_view)>& currentSink() {
    static auto* sink = new std::function<void(std::string_view)>;
    return *sink;
}
}  // namespace

void NSLog(std::string_view message) {
    std::lock_guard hold(sinkLock());
    if (auto& sink = currentSink()) {
        sink(message);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void setLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard hold(sinkLock());
    currentSink() = std::move(sink);
}
