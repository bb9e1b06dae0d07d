#pragma once
// WCPLRedEnvelopTaskManager: the two queues envelope operations run on. The normal queue lets up to five
// envelopes wait out their delays at once; the serial queue opens one at a time.
#include "platform/foundation/nsoperation.h"

class WCPLRedEnvelopTaskManager : public objc::Object {
public:
    static constexpr int kNormalWidth = 5;
    static constexpr int kSerialWidth = 1;

    static objc::Class staticClass();
    static WCPLRedEnvelopTaskManager& sharedManager();
    WCPLRedEnvelopTaskManager();

    void addNormalTask(const objc::Ref<dispatch::Operation>& task);
    void addSerialTask(const objc::Ref<dispatch::Operation>& task);
    // No operation waiting or running on the serial queue.
    bool serialQueueIsEmpty() const;

    NSOperationQueue* normalTaskQueue() const { return normalTaskQueue_; }
    NSOperationQueue* serialTaskQueue() const { return serialTaskQueue_; }

private:
    objc::Ref<NSOperationQueue> normalTaskQueue_;
    objc::Ref<NSOperationQueue> serialTaskQueue_;
};
