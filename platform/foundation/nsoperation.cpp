#include "platform/foundation/nsoperation.h"

#include <stdexcept>
#include <string>

#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"

namespace {
namespace imp {

dispatch::Operation* operation(objc::Object* self) {
    return static_cast<NSOperation*>(self);
}
NSOperationQueue* queue(objc::Object* self) {
    return static_cast<NSOperationQueue*>(self);
}

void start(objc::Object* self, objc::SEL) {
    operation(self)->start();
}
void main(objc::Object* self, objc::SEL) {
    operation(self)->main();
}
void cancel(objc::Object* self, objc::SEL) {
    operation(self)->cancel();
}
bool isCancelled(objc::Object* self, objc::SEL) {
    return operation(self)->isCancelled();
}
bool isExecuting(objc::Object* self, objc::SEL) {
    return operation(self)->isExecuting();
}
bool isFinished(objc::Object* self, objc::SEL) {
    return operation(self)->isFinished();
}
bool isReady(objc::Object* self, objc::SEL) {
    return operation(self)->isReady();
}
bool isAsynchronous(objc::Object* self, objc::SEL) {
    return operation(self)->isAsynchronous();
}

// The platform's queue refuses nil, an operation of another class, and one that started or is queued already.
void addOperation(objc::Object* self, objc::SEL, objc::Object* added) {
    auto* typed = dynamic_cast<dispatch::Operation*>(added);
    if (!typed) objc::raise("NSInvalidArgumentException", "addOperation: needs an operation");
    try {
        queue(self)->addOperation(objc::Ref<dispatch::Operation>(typed));
    } catch (const std::invalid_argument& refused) {
        objc::raise("NSInvalidArgumentException", std::string("addOperation: ") + refused.what());
    }
}
void addOperationWithBlock(objc::Object* self, objc::SEL, objc::Object* block) {
    const auto* body = Block<void()>::bodyOf(block);
    if (!body) objc::raise("NSInvalidArgumentException", "addOperationWithBlock: needs a block");
    queue(self)->addOperationWithBlock(*body);
}
void cancelAllOperations(objc::Object* self, objc::SEL) {
    queue(self)->cancelAllOperations();
}
void waitUntilAllOperationsAreFinished(objc::Object* self, objc::SEL) {
    queue(self)->waitUntilAllOperationsAreFinished();
}
unsigned long operationCount(objc::Object* self, objc::SEL) {
    return queue(self)->operationCount();
}
long maxConcurrentOperationCount(objc::Object* self, objc::SEL) {
    return queue(self)->maxConcurrentOperationCount();
}
void setMaxConcurrentOperationCount(objc::Object* self, objc::SEL, long count) {
    try {
        queue(self)->setMaxConcurrentOperationCount(static_cast<int>(count));
    } catch (const std::invalid_argument& refused) {
        objc::raise("NSInvalidArgumentException",
                    std::string("setMaxConcurrentOperationCount: ") + refused.what());
    }
}
objc::Ref<> name(objc::Object* self, objc::SEL) {
    return NSString::make(queue(self)->name());
}
void setName(objc::Object* self, objc::SEL, objc::Object* value) {
    queue(self)->setName(stringValue(value).value_or(""));
}

}  // namespace imp
}  // namespace

objc::Class NSOperation::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSOperation>("NSOperation", objc::rootClass())
                                       .method("start", imp::start)
                                       .method("main", imp::main)
                                       .method("cancel", imp::cancel)
                                       .method("isCancelled", imp::isCancelled)
                                       .method("isExecuting", imp::isExecuting)
                                       .method("isFinished", imp::isFinished)
                                       .method("isReady", imp::isReady)
                                       .method("isAsynchronous", imp::isAsynchronous)
                                       .get();
    return cls;
}

objc::Class NSOperationQueue::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSOperationQueue>("NSOperationQueue", objc::rootClass())
            .method("addOperation:", imp::addOperation)
            .method("addOperationWithBlock:", imp::addOperationWithBlock)
            .method("cancelAllOperations", imp::cancelAllOperations)
            .method("waitUntilAllOperationsAreFinished", imp::waitUntilAllOperationsAreFinished)
            .method("operationCount", imp::operationCount)
            .method("maxConcurrentOperationCount", imp::maxConcurrentOperationCount)
            .method("setMaxConcurrentOperationCount:", imp::setMaxConcurrentOperationCount)
            .method("name", imp::name)
            .method("setName:", imp::setName)
            .get();
    return cls;
}

objc::Ref<NSOperationQueue> NSOperationQueue::make(std::string_view name, int maxConcurrentOperationCount) {
    auto made = objc::cast<NSOperationQueue>(staticClass()->createInstance());
    made->setName(std::string(name));
    made->setMaxConcurrentOperationCount(maxConcurrentOperationCount);
    return made;
}

namespace {
[[maybe_unused]] const objc::Class registeredOperation = NSOperation::staticClass();
[[maybe_unused]] const objc::Class registeredQueue = NSOperationQueue::staticClass();
}  // namespace
