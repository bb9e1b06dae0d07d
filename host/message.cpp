#include "host/message.h"

#include "host/host_class.h"

namespace host {

objc::Class WCPayInfoItem::staticClass() {
    static const objc::Class cls = HostClass<WCPayInfoItem>(kClassName, objc::rootClass())
                                       .field<&WCPayInfoItem::nativeUrl>("m_c2cNativeUrl")
                                       .get();
    return cls;
}

objc::Ref<WCPayInfoItem> WCPayInfoItem::make(std::string_view nativeUrl) {
    auto item = objc::Ref<WCPayInfoItem>::adopt(new WCPayInfoItem);
    item->setIsa(requireClass<WCPayInfoItem>());
    item->nativeUrl = NSString::make(nativeUrl);
    return item;
}

namespace {

objc::Ref<> initWithMsgType(objc::Object* self, objc::SEL, long long type) {
    static_cast<CMessageWrap*>(self)->type = static_cast<unsigned int>(type);
    return objc::Ref<>(self);
}

}  // namespace

objc::Class CMessageWrap::staticClass() {
    static const objc::Class cls = HostClass<CMessageWrap>(kClassName, objc::rootClass())
                                       .method("initWithMsgType:", initWithMsgType)
                                       .property<&CMessageWrap::type>("m_uiMessageType")
                                       .property<&CMessageWrap::content>("m_nsContent")
                                       .property<&CMessageWrap::fromUser>("m_nsFromUsr")
                                       .property<&CMessageWrap::toUser>("m_nsToUsr")
                                       .field<&CMessageWrap::groupSender>("m_nsRealChatUsr")
                                       .property<&CMessageWrap::createTime>("m_uiCreateTime")
                                       .property<&CMessageWrap::status>("m_uiStatus")
                                       .property<&CMessageWrap::serverId>("m_n64MesSvrID")
                                       .field<&CMessageWrap::payInfo>("m_oWCPayInfoItem")
                                       .field<&CMessageWrap::gameType>("m_uiGameType")
                                       .field<&CMessageWrap::gameContent>("m_uiGameContent")
                                       .field<&CMessageWrap::emoticonMD5>("m_nsEmoticonMD5")
                                       .property<&CMessageWrap::quoted>("referHostMsg")
                                       .get();
    return cls;
}

objc::Ref<CMessageWrap> CMessageWrap::make(unsigned int type, std::string_view from, std::string_view to,
                                           std::string_view content) {
    auto message = objc::Ref<CMessageWrap>::adopt(new CMessageWrap);
    message->setIsa(requireClass<CMessageWrap>());
    message->type = type;
    message->fromUser = NSString::make(from);
    message->toUser = NSString::make(to);
    message->content = NSString::make(content);
    return message;
}

}  // namespace host
