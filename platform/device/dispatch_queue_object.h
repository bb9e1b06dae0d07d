#pragma once
// Dispatch queues as the objects the platform passes around (a sample-buffer delegate's queue, say).
#include <memory>
#include <string>
#include <string_view>

#include "platform/dispatch/serial_queue.h"
#include "platform/objc/runtime.h"

class OS_dispatch_queue : public objc::Object {
public:
    static objc::Class staticClass();
    dispatch::SerialQueue& queue() const { return *queue_; }

private:
    friend objc::Ref<OS_dispatch_queue> dispatch_queue_create(std::string_view label);
    std::shared_ptr<dispatch::SerialQueue> queue_;
};

// A new serial queue with that label.
objc::Ref<OS_dispatch_queue> dispatch_queue_create(std::string_view label);

inline constexpr std::string_view kMainQueueLabel = "com.apple.main-thread";
// The queue's label; for nil (the platform's DISPATCH_CURRENT_QUEUE_LABEL), the label of the queue running
// the caller: a serial queue's, the main queue's, or "" on a global queue's worker.
std::string dispatch_queue_get_label(const OS_dispatch_queue* queue);
