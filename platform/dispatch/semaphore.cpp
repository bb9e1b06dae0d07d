#include "platform/dispatch/semaphore.h"

#include <stdexcept>

#include "platform/dispatch/clock.h"

namespace dispatch {

Semaphore::Semaphore(long value) : value_(value) {
    if (value < 0) throw std::invalid_argument("dispatch: a semaphore cannot start below zero");
}

void Semaphore::signal() {
    ++value_;
    platformClock().wake();
}

void Semaphore::wait() {
    platformClock().waitUntil(forever, [this] { return take(); });
}

bool Semaphore::wait(double timeoutSeconds) {
    Clock& clock = platformClock();
    return clock.waitUntil(clock.now() + ticksFromSeconds(timeoutSeconds), [this] { return take(); });
}

bool Semaphore::take() {
    long value = value_.load();
    while (value > 0)
        if (value_.compare_exchange_weak(value, value - 1)) return true;
    return false;
}

}  // namespace dispatch
