#include "module/redenvelope/receive_operation.h"

#include "module/core/config/runtime_arguments.h"
#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "platform/dispatch/clock.h"

namespace {
const objc::SEL kOpenRequest = objc::sel("OpenRedEnvelopesRequest:");
}  // namespace

objc::Ref<WCPLReceiveRedEnvelopOperation> WCPLReceiveRedEnvelopOperation::make(
    objc::Ref<WeChatRedEnvelopParam> param, std::uint32_t delaySeconds) {
    auto operation = objc::cast<WCPLReceiveRedEnvelopOperation>(staticClass()->createInstance());
    operation->initWith(std::move(param), delaySeconds);
    return operation;
}

void WCPLReceiveRedEnvelopOperation::initWith(objc::Ref<WeChatRedEnvelopParam> param, std::uint32_t delaySeconds) {
    redEnvelopParam_ = std::move(param);
    delaySeconds_ = delaySeconds;
}

void WCPLReceiveRedEnvelopOperation::start() {
    if (isCancelled()) {
        setExecuting(false);
        setFinished(true);
        return;
    }
    setExecuting(true);
    main();
}

void WCPLReceiveRedEnvelopOperation::main() {
    if (delaySeconds_ > 0) dispatch::sleepFor(delaySeconds_);
    // Looked up now, from this thread: the account may have changed while the operation waited.
    objc::Ref<> logic = zn::hostService("WCRedEnvelopesLogicMgr");
    if (redEnvelopParam_) zn::guardedPerform(logic, kOpenRequest, redEnvelopParam_->toParams().get());
    setExecuting(false);
    setFinished(true);
}

// The runtime face.
namespace {
namespace imp {

WCPLReceiveRedEnvelopOperation* operation(objc::Object* self) {
    return static_cast<WCPLReceiveRedEnvelopOperation*>(self);
}

objc::Ref<> initWithParam(objc::Object* self, objc::SEL, objc::Object* param, unsigned int delaySeconds) {
    operation(self)->initWith(
        objc::Ref<WeChatRedEnvelopParam>(zn::argumentAs<WeChatRedEnvelopParam>(param, "initWithRedEnvelopParam:delay:")),
        delaySeconds);
    return objc::Ref<>(self);
}
void start(objc::Object* self, objc::SEL) { operation(self)->start(); }
void main(objc::Object* self, objc::SEL) { operation(self)->main(); }
void cancel(objc::Object* self, objc::SEL) { operation(self)->cancel(); }
bool isExecuting(objc::Object* self, objc::SEL) { return operation(self)->isExecuting(); }
bool isFinished(objc::Object* self, objc::SEL) { return operation(self)->isFinished(); }
bool isAsynchronous(objc::Object* self, objc::SEL) { return operation(self)->isAsynchronous(); }

}  // namespace imp
}  // namespace

objc::Class WCPLReceiveRedEnvelopOperation::staticClass() {
    // The runtime has no operation class of its own to derive from; the life cycle comes from
    // dispatch::Operation.
    static const objc::Class cls =
        objc::ClassBuilder<WCPLReceiveRedEnvelopOperation>("WCPLReceiveRedEnvelopOperation", objc::rootClass())
            .method("initWithRedEnvelopParam:delay:", imp::initWithParam)
            .method("start", imp::start)
            .method("main", imp::main)
            .method("cancel", imp::cancel)
            .method("isExecuting", imp::isExecuting)
            .method("isFinished", imp::isFinished)
            .method("isAsynchronous", imp::isAsynchronous)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLReceiveRedEnvelopOperation::staticClass();
}  // namespace
