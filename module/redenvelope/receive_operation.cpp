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

void WCPLReceiveRedEnvelopOperation::initWith(objc::Ref<WeChatRedEnvelopParam> param,
                                              std::uint32_t delaySeconds) {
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

// The runtime face: the life cycle is NSOperation's, over the C++ overrides above.
struct WCPLReceiveRedEnvelopOperationMethods {
    using Op = WCPLReceiveRedEnvelopOperation;
    static Op* operation(objc::Object* self) { return static_cast<Op*>(self); }

    // A record of another kind gives nil and leaves the operation as it was.
    static objc::Ref<> initWithParam(objc::Object* self, objc::SEL, objc::Object* param,
                                     unsigned int delaySeconds) {
        auto record = zn::argumentAs<WeChatRedEnvelopParam>(param);
        if (!record) return nullptr;
        operation(self)->initWith(objc::Ref<WeChatRedEnvelopParam>(*record), delaySeconds);
        return objc::Ref<>(self);
    }
    static objc::Ref<> redEnvelopParam(objc::Object* self, objc::SEL) {
        return operation(self)->redEnvelopParam_;
    }
    static void setRedEnvelopParam(objc::Object* self, objc::SEL, objc::Object* param) {
        if (auto record = zn::argumentAs<WeChatRedEnvelopParam>(param))
            operation(self)->redEnvelopParam_ = objc::Ref<WeChatRedEnvelopParam>(*record);
    }
    static unsigned int delaySeconds(objc::Object* self, objc::SEL) { return operation(self)->delaySeconds_; }
    static void setDelaySeconds(objc::Object* self, objc::SEL, unsigned int seconds) {
        operation(self)->delaySeconds_ = seconds;
    }

    static objc::Class define() {
        return objc::ClassBuilder<Op>("WCPLReceiveRedEnvelopOperation", NSOperation::staticClass())
            .method("initWithRedEnvelopParam:delay:", initWithParam)
            .method("redEnvelopParam", redEnvelopParam)
            .method("setRedEnvelopParam:", setRedEnvelopParam)
            .method("delaySeconds", delaySeconds)
            .method("setDelaySeconds:", setDelaySeconds)
            .get();
    }
};

objc::Class WCPLReceiveRedEnvelopOperation::staticClass() {
    static const objc::Class cls = WCPLReceiveRedEnvelopOperationMethods::define();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLReceiveRedEnvelopOperation::staticClass();
}  // namespace
