#pragma once
// WCPLRedEnvelopParamQueue: the envelopes whose query is on its way, oldest first. The host may call the
// message hook and the answer hook on different threads, so every change is made under one lock: records
// pair with answers strictly in the order they came.
#include <deque>
#include <mutex>

#include "module/redenvelope/envelope_param.h"
#include "platform/foundation/nsarray.h"

class WCPLRedEnvelopParamQueue : public objc::Object {
public:
    static objc::Class staticClass();
    static WCPLRedEnvelopParamQueue& sharedQueue();

    void enqueue(WeChatRedEnvelopParam* param);  // nil: nothing
    objc::Ref<WeChatRedEnvelopParam> dequeue();  // nothing when empty
    objc::Ref<WeChatRedEnvelopParam> peek() const;
    bool isEmpty() const;
    // The records waiting now, oldest first: a copy, since the queue itself changes only under its lock.
    objc::Ref<NSArray> queue() const;

private:
    mutable std::mutex mutex_;
    std::deque<objc::Ref<WeChatRedEnvelopParam>> queue_;
};
