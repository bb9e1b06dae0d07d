#include "host/sync_handler.h"

#include "host/account.h"
#include "host/host_class.h"
#include "host/message_manager.h"
#include "host/send_if_answered.h"

namespace host {
namespace {

// The chat a message belongs to: its sender's, or the receiver's when the user sent it from another device.
objc::Ref<NSString> chatOf(const CMessageWrap& message, const std::string& userName) {
    return stringValue(message.fromUser) == userName ? message.toUser : message.fromUser;
}

// Whether the batch added anything. The flags say whether to update the badge and push a notice; the stand-in
// has neither.
bool batchAddMsg(objc::Object* self, objc::SEL, unsigned int, unsigned int) {
    Account* account = currentAccount();
    auto messages = account ? account->service<CMessageMgr>() : nullptr;
    auto& list = static_cast<SyncCmdHandler*>(self)->msgList;
    bool added = false;
    if (messages && list)
        for (const auto& item : list->items())
            if (auto* message = objc::cast<CMessageWrap>(item.get())) {
                sendIfAnswered(messages.get(), "AddMsg:MsgWrap:", chatOf(*message, account->userName()).get(),
                               message);
                added = true;
            }
    if (auto* consumed = objc::cast<NSMutableArray>(list.get())) consumed->removeAllObjects();
    return added;
}

}  // namespace

objc::Class SyncCmdHandler::staticClass() {
    static const objc::Class cls = HostClass<SyncCmdHandler>(kClassName, objc::rootClass())
                                       .field<&SyncCmdHandler::msgList>("m_arrMsgList")
                                       .method("BatchAddMsg:ShowPush:", batchAddMsg)
                                       .get();
    return cls;
}

}  // namespace host
