#include "module/redenvelope/task_manager.h"

#include "module/core/config/runtime_arguments.h"

WCPLRedEnvelopTaskManager::WCPLRedEnvelopTaskManager()
    : normalTaskQueue_(NSOperationQueue::make("WCPLRedEnvelopTaskManager.normal", kNormalWidth)),
      serialTaskQueue_(NSOperationQueue::make("WCPLRedEnvelopTaskManager.serial", kSerialWidth)) {}

void WCPLRedEnvelopTaskManager::addNormalTask(const objc::Ref<dispatch::Operation>& task) {
    normalTaskQueue_->addOperation(task);
}

void WCPLRedEnvelopTaskManager::addSerialTask(const objc::Ref<dispatch::Operation>& task) {
    serialTaskQueue_->addOperation(task);
}

bool WCPLRedEnvelopTaskManager::serialQueueIsEmpty() const {
    return serialTaskQueue_->operationCount() == 0;
}

WCPLRedEnvelopTaskManager& WCPLRedEnvelopTaskManager::sharedManager() {
    static WCPLRedEnvelopTaskManager& shared =
        *objc::cast<WCPLRedEnvelopTaskManager>(staticClass()->createInstance()).leak();
    return shared;
}

// The runtime face.
namespace {
namespace imp {

WCPLRedEnvelopTaskManager* manager(objc::Object* self) {
    return static_cast<WCPLRedEnvelopTaskManager*>(self);
}

// Nil, anything but an operation, and an operation the queue refuses (started, or queued already) add
// nothing and raise nothing.
template <NSOperationQueue* (WCPLRedEnvelopTaskManager::*queue)() const>
void addTask(objc::Object* self, objc::SEL, objc::Object* task) {
    auto operation = zn::argumentAs<NSOperation>(task);
    if (!operation || !*operation) return;
    objc::guard([&] { objc::send<void(objc::id)>((manager(self)->*queue)(), "addOperation:", *operation); });
}

objc::Ref<> sharedManager(objc::Object*, objc::SEL) {
    return objc::Ref<>(&WCPLRedEnvelopTaskManager::sharedManager());
}
bool serialQueueIsEmpty(objc::Object* self, objc::SEL) {
    return manager(self)->serialQueueIsEmpty();
}
template <NSOperationQueue* (WCPLRedEnvelopTaskManager::*queue)() const>
objc::Ref<> queueOf(objc::Object* self, objc::SEL) {
    return objc::Ref<>((manager(self)->*queue)());
}

}  // namespace imp
}  // namespace

objc::Class WCPLRedEnvelopTaskManager::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<WCPLRedEnvelopTaskManager>("WCPLRedEnvelopTaskManager", objc::rootClass())
            .classMethod("sharedManager", imp::sharedManager)
            .method("addNormalTask:", imp::addTask<&WCPLRedEnvelopTaskManager::normalTaskQueue>)
            .method("addSerialTask:", imp::addTask<&WCPLRedEnvelopTaskManager::serialTaskQueue>)
            .method("serialQueueIsEmpty", imp::serialQueueIsEmpty)
            .method("normalTaskQueue", imp::queueOf<&WCPLRedEnvelopTaskManager::normalTaskQueue>)
            .method("serialTaskQueue", imp::queueOf<&WCPLRedEnvelopTaskManager::serialTaskQueue>)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLRedEnvelopTaskManager::staticClass();
}  // namespace
