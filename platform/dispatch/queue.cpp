#include "platform/dispatch/queue.h"

#include <stdexcept>

#include "platform/dispatch/clock.h"

namespace dispatch {
namespace {

// Refused when queued rather than failing later on another thread, where the caller is long gone.
void requireWork(const Block& work) {
    if (!work) throw std::invalid_argument("dispatch: a queue needs a block to run, got an empty one");
}

}  // namespace

void Queue::async(Block work) {
    requireWork(work);
    enqueue(std::move(work));
}

void Queue::after(double seconds, Block work) {
    requireWork(work);
    Clock& clock = platformClock();
    const Ticks deadline = clock.now() + ticksFromSeconds(seconds);
    clock.setAlarm(deadline, [this, work = std::move(work)]() mutable { enqueue(std::move(work)); });
}

}  // namespace dispatch
