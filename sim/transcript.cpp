#include "sim/transcript.h"

#include <cstdio>
#include <mutex>

#include "platform/dispatch/clock.h"

namespace sim {

void say(Source source, std::string_view text) {
    static std::mutex lock;  // workers of the host and the module speak too
    static const char* const names[] = {"device", "host", "module", "scenario"};
    std::lock_guard hold(lock);
    std::printf("[%8.3f] %-8s %.*s\n", dispatch::now(), names[static_cast<int>(source)],
                static_cast<int>(text.size()), text.data());
    std::fflush(stdout);
}

}  // namespace sim
