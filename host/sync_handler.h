#pragma once
// How messages arrive from the server: a sync handler on a background thread puts the batch into its
// m_arrMsgList and runs BatchAddMsg:ShowPush:, which adds each message to its chat through the message
// manager's AddMsg:MsgWrap:, in order, and empties the list.
#include "platform/foundation/nsarray.h"

namespace host {

class SyncCmdHandler : public objc::Object {
public:
    static constexpr const char* kClassName = "SyncCmdHandler";
    static objc::Class staticClass();

    objc::Ref<NSArray> msgList = NSMutableArray::make();  // m_arrMsgList
};

}  // namespace host
