#include "host/chat_logic.h"

#include "host/account.h"
#include "host/host_class.h"
#include "platform/uikit/image.h"

namespace host {

struct ChatMessageLogicMethods {
    // A picture message from the user to the chat, not yet sent; nil without an image.
    static objc::Ref<CMessageWrap> messageFromImage(objc::Object* self, objc::SEL, objc::Object* image) {
        Account* account = currentAccount();
        if (!objc::cast<UIImage>(image) || !account) return nullptr;
        auto& chat = static_cast<ChatMessageLogic*>(self)->chat_;
        return CMessageWrap::make(messageType::picture, account->userName(),
                                  stringValue(chat->userName).value_or(""), {});
    }
};

objc::Class ChatMessageLogic::staticClass() {
    static const objc::Class cls =
        HostClass<ChatMessageLogic>(kClassName, objc::rootClass())
            .method("GetMessageFromImage:", ChatMessageLogicMethods::messageFromImage)
            .get();
    return cls;
}

objc::Ref<ChatMessageLogic> ChatMessageLogic::make(CContact* chat) {
    auto logic = objc::Ref<ChatMessageLogic>::adopt(new ChatMessageLogic);
    logic->setIsa(requireClass<ChatMessageLogic>());
    logic->chat_ = chat;
    return logic;
}

}  // namespace host
