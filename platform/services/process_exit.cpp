#include "platform/services/process_exit.h"

#include <cstdlib>
#include <mutex>

namespace services {
namespace {

std::mutex handlerMutex;
std::function<void(int)>& handler() {
    static std::function<void(int)> current;
    return current;
}

}  // namespace

void exitProcess(int status) {
    std::function<void(int)> intercept;
    {
        std::lock_guard lock(handlerMutex);
        intercept = handler();
    }
    if (!intercept) std::exit(status);
    intercept(status);
}

void setExitHandler(std::function<void(int status)> handler_) {
    std::lock_guard lock(handlerMutex);
    handler() = std::move(handler_);
}

}  // namespace services
