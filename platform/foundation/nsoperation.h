#pragma once
// The runtime faces of the platform's operations and operation queues: NSOperation and NSOperationQueue,
// over dispatch::Operation and dispatch::OperationQueue, so that code reaching them by name and selector sees
// the life cycle the queues run.
#include <string_view>

#include "platform/dispatch/operation.h"
#include "platform/dispatch/operation_queue.h"
#include "platform/objc/runtime.h"

// An operation's runtime class derives from NSOperation's; its C++ type derives from this.
class NSOperation : public dispatch::Operation {
public:
    static objc::Class staticClass();
};

class NSOperationQueue : public dispatch::OperationQueue {
public:
    static objc::Class staticClass();
    static objc::Ref<NSOperationQueue> make(
        std::string_view name = {}, int maxConcurrentOperationCount = defaultMaxConcurrentOperationCount);
};
