#include "module/redenvelope/task_manager.h"

#include <string>

#include "module/core/config/runtime_arguments.h"

namespace {

objc::Ref<dispatch::OperationQueue> operationQueue(std::string name, int width) {
    auto queue = objc::Ref<dispatch::OperationQueue>::adopt(new dispatch::OperationQueue);
    queue->setName(std::move(name));
    queue->setMaxConcurrentOperationCount(width);
    return queue;
}

}  // namespace

WCPLRedEnvelopTaskManager::WCPLRedEnvelopTaskManager()
    : normalTaskQueue_(operationQueue("WCPLRedEnvelopTaskManager.normal", kNormalWidth)),
      serialTaskQueue_(operationQueue("WCPLRedEnvelopTaskManager.serial", kSerialWidth)) {}

void WCPLRedEnvelopTaskManager::addNormalTask(const objc::Ref<dispatch::Operation>& task) {
    normalTaskQueue_->addOperation(task);
}

void WCPLRedEnvelopTaskManager::addSerialTask(const objc::Ref<dispatch::Operation>& task) {
    serialTaskQueue_->addOperation(task);
}

bool WCPLRedEnvelopTaskManager::serialQueueIsEmpty() const { return serialTaskQueue_->operationCount() == 0; }

WCPLRedEnvelopTaskManager& WCPLRedEnvelopTaskManager::sharedManager() {
    static WCPLRedEnvelopTaskManager& shared =
        *objc::cast<WCPLRedEnvelopTaskManager>(staticClass()->createInstance()).leak();
    return shared;
}

// The runtime face.
namespace {
namespace imp {

WCPLRedEnvelopTaskManager* manager(objc::Object* self) { return static_cast<WCPLRedEnvelopTaskManager*>(self); }

// Nil adds nothing; anything but a fresh operation raises NSInvalidArgumentException.
objc::Ref<dispatch::Operation> operationArgument(objc::Object* task, const char* method) {
    auto* operation = dynamic_cast<dispatch::Operation*>(task);
    if (task && (!operation || operation->isExecuting() || operation->isFinished()))
        zn::wrongArgument(method, "an operation not started yet", task);
    return objc::Ref<dispatch::Operation>(operation);
}

objc::Ref<> sharedManager(objc::Object*, objc::SEL) {
    return objc::Ref<>(&WCPLRedEnvelopTaskManager::sharedManager());
}
void addNormalTask(objc::Object* self, objc::SEL, objc::Object* task) {
    if (auto operation = operationArgument(task, "addNormalTask:")) manager(self)->addNormalTask(operation);
}
void addSerialTask(objc::Object* self, objc::SEL, objc::Object* task) {
    if (auto operation = operationArgument(task, "addSerialTask:")) manager(self)->addSerialTask(operation);
}
bool serialQueueIsEmpty(objc::Object* self, objc::SEL) { return manager(self)->serialQueueIsEmpty(); }

}  // namespace imp
}  // namespace

objc::Class WCPLRedEnvelopTaskManager::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<WCPLRedEnvelopTaskManager>("WCPLRedEnvelopTaskManager", objc::rootClass())
            .classMethod("sharedManager", imp::sharedManager)
            .method("addNormalTask:", imp::addNormalTask)
            .method("addSerialTask:", imp::addSerialTask)
            .method("serialQueueIsEmpty", imp::serialQueueIsEmpty)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLRedEnvelopTaskManager::staticClass();
}  // namespace
