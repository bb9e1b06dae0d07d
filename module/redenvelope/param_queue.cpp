#include "module/redenvelope/param_queue.h"

#include "module/core/config/runtime_arguments.h"

void WCPLRedEnvelopParamQueue::enqueue(WeChatRedEnvelopParam* param) {
    if (!param) return;
    std::lock_guard lock(mutex_);
    queue_.emplace_back(param);
}

objc::Ref<WeChatRedEnvelopParam> WCPLRedEnvelopParamQueue::dequeue() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return nullptr;
    objc::Ref<WeChatRedEnvelopParam> first = std::move(queue_.front());
    queue_.pop_front();
    return first;
}

objc::Ref<WeChatRedEnvelopParam> WCPLRedEnvelopParamQueue::peek() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() ? nullptr : queue_.front();
}

bool WCPLRedEnvelopParamQueue::isEmpty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

objc::Ref<NSArray> WCPLRedEnvelopParamQueue::queue() const {
    std::lock_guard lock(mutex_);
    return NSArray::make(std::vector<objc::Ref<>>(queue_.begin(), queue_.end()));
}

WCPLRedEnvelopParamQueue& WCPLRedEnvelopParamQueue::sharedQueue() {
    static WCPLRedEnvelopParamQueue& shared =
        *objc::cast<WCPLRedEnvelopParamQueue>(staticClass()->createInstance()).leak();
    return shared;
}

// The runtime face.
namespace {
namespace imp {

WCPLRedEnvelopParamQueue* queue(objc::Object* self) {
    return static_cast<WCPLRedEnvelopParamQueue*>(self);
}

objc::Ref<> sharedQueue(objc::Object*, objc::SEL) {
    return objc::Ref<>(&WCPLRedEnvelopParamQueue::sharedQueue());
}
void enqueue(objc::Object* self, objc::SEL, objc::Object* param) {
    if (auto record = zn::argumentAs<WeChatRedEnvelopParam>(param)) queue(self)->enqueue(*record);
}
objc::Ref<> dequeue(objc::Object* self, objc::SEL) {
    return queue(self)->dequeue();
}
objc::Ref<> peek(objc::Object* self, objc::SEL) {
    return queue(self)->peek();
}
bool isEmpty(objc::Object* self, objc::SEL) {
    return queue(self)->isEmpty();
}
objc::Ref<> records(objc::Object* self, objc::SEL) {
    return queue(self)->queue();
}

}  // namespace imp
}  // namespace

objc::Class WCPLRedEnvelopParamQueue::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<WCPLRedEnvelopParamQueue>("WCPLRedEnvelopParamQueue", objc::rootClass())
            .classMethod("sharedQueue", imp::sharedQueue)
            .method("enqueue:", imp::enqueue)
            .method("dequeue", imp::dequeue)
            .method("peek", imp::peek)
            .method("isEmpty", imp::isEmpty)
            .method("queue", imp::records)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLRedEnvelopParamQueue::staticClass();
}  // namespace
