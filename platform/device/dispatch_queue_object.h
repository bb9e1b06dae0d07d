#pragma once
// Dispatch queues as the objects the platform passes around (a sample-buffer delegate's queue, say).
#include <memory>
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
