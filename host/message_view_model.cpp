#include "host/message_view_model.h"

#include "host/account.h"
#include "host/host_class.h"

namespace host {
namespace {

CommonMessageViewModel* model(objc::Object* self) {
    return static_cast<CommonMessageViewModel*>(self);
}

bool isShowHeadImage(objc::Object* self, objc::SEL) {
    auto& message = model(self)->messageWrap;
    return message && message->type != messageType::system;  // a notice stands alone, without a head image
}

unsigned int createTime(objc::Object* self, objc::SEL) {
    auto& message = model(self)->messageWrap;
    return message ? message->createTime : 0;
}

std::string senderName(const CMessageWrap& message, std::string_view userName) {
    auto from = stringValue(message.fromUser).value_or("");
    if (from == userName) return from;
    if (from.ends_with(kGroupSuffix)) return stringValue(message.groupSender).value_or("");
    return from;
}

}  // namespace

objc::Class CommonMessageViewModel::staticClass() {
    static const objc::Class cls = HostClass<CommonMessageViewModel>(kClassName, objc::rootClass())
                                       .field<&CommonMessageViewModel::messageWrap>("messageWrap")
                                       .field<&CommonMessageViewModel::isSender>("isSender")
                                       .method("isShowHeadImage", isShowHeadImage)
                                       .method("createTime", createTime)
                                       .get();
    return cls;
}

objc::Ref<CommonMessageViewModel> CommonMessageViewModel::make(CMessageWrap* message,
                                                               std::string_view userName) {
    auto m = objc::Ref<CommonMessageViewModel>::adopt(new CommonMessageViewModel);
    m->setIsa(requireClass<CommonMessageViewModel>());
    m->fill(message, userName);
    return m;
}

void CommonMessageViewModel::fill(CMessageWrap* message, std::string_view userName) {
    messageWrap = message;
    isSender = stringValue(message->fromUser) == userName;
    if (Account* account = currentAccount()) sender = account->contact(senderName(*message, userName));
}

std::string CommonMessageViewModel::shownText() const {
    if (partText) return partText->utf8();
    switch (messageWrap->type) {
        case messageType::text:
        case messageType::system:
            return stringValue(messageWrap->content).value_or("");
        case messageType::picture:
            return "[Photo]";
        case messageType::sticker:
            return "[Sticker]";
        case messageType::appMessage:
            return "[Link]";
        default:
            return "[Message]";
    }
}

bool CommonMessageViewModel::showsSenderName() const {
    return !isSender && stringValue(messageWrap->fromUser).value_or("").ends_with(kGroupSuffix);
}

}  // namespace host
