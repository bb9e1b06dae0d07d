/*
 * Wraps a dispatch serial queue in a runtime object and reports queue labels, falling back, for a
 * nil queue, to whichever queue is running the caller.
 */
#include "platform/device/dispatch_queue_object.h"

#include <string>

#include "platform/dispatch/main_queue.h"

objc::Class OS_dispatch_queue::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<OS_dispatch_queue>("OS_dispatch_queue", objc::rootClass()).get();
    return cls;
}

objc::Ref<OS_dispatch_queue> dispatch_queue_create(std::string_view label) {
    auto object = objc::cast<OS_dispatch_queue>(OS_dispatch_queue::staticClass()->createInstance());
    object->queue_ = dispatch::SerialQueue::make(std::string(label));
    return object;
}

std::string dispatch_queue_get_label(const OS_dispatch_queue* queue) {
    if (queue) return queue->queue().label();
    if (const dispatch::SerialQueue* running = dispatch::SerialQueue::current()) return running->label();
    // Outside any serial queue, only the main thread has a label; a worker of a global queue gets
    // the empty string.
    return dispatch::isMainThread() ? std::string(kMainQueueLabel) : std::string();
}
