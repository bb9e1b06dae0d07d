#pragma once
// WCPLReceiveRedEnvelopOperation: opens one envelope. It waits out its delay on its own worker thread, on
// the platform clock, then sends the open request through the host's envelope logic service.
#include <cstdint>

#include "module/redenvelope/envelope_param.h"
#include "platform/foundation/nsoperation.h"

class WCPLReceiveRedEnvelopOperation : public NSOperation {
public:
    static objc::Class staticClass();
    static objc::Ref<WCPLReceiveRedEnvelopOperation> make(objc::Ref<WeChatRedEnvelopParam> param,
                                                          std::uint32_t delaySeconds);
    WCPLReceiveRedEnvelopOperation() = default;  // for the runtime's instances; init fills them

    void initWith(objc::Ref<WeChatRedEnvelopParam> param, std::uint32_t delaySeconds);

    // Finishes at once when cancelled before it started; otherwise runs main on the calling thread. Cancel
    // is the platform's: it marks the operation, and a main already running completes.
    void start() override;
    void main() override;
    bool isAsynchronous() const override { return true; }

    WeChatRedEnvelopParam* redEnvelopParam() const { return redEnvelopParam_; }
    std::uint32_t delaySeconds() const { return delaySeconds_; }

private:
    friend struct WCPLReceiveRedEnvelopOperationMethods;

    objc::Ref<WeChatRedEnvelopParam> redEnvelopParam_;
    std::uint32_t delaySeconds_ = 0;
};
