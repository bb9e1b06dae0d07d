#pragma once
// The logic behind a chat screen, its m_delegate: it turns what the user picks into messages for the chat.
#include "host/contact.h"
#include "host/message.h"

namespace host {

class ChatMessageLogic : public objc::Object {
public:
    static constexpr const char* kClassName = "ChatMessageLogic";
    static objc::Class staticClass();
    static objc::Ref<ChatMessageLogic> make(CContact* chat);

private:
    friend struct ChatMessageLogicMethods;
    objc::Ref<CContact> chat_;
};

}  // namespace host
