#include "module/redenvelope/envelope_param.h"

namespace {

objc::Ref<> sendToParams(objc::Object* self, objc::SEL) {
    return static_cast<WeChatRedEnvelopParam*>(self)->toParams();
}

}  // namespace

objc::Class WeChatRedEnvelopParam::staticClass() {
    using P = WeChatRedEnvelopParam;
    static const objc::Class cls = objc::ClassBuilder<P>("WeChatRedEnvelopParam", objc::rootClass())
                                       .ivar("msgType", &P::msgType)
                                       .ivar("sendId", &P::sendId)
                                       .ivar("channelId", &P::channelId)
                                       .ivar("nickName", &P::nickName)
                                       .ivar("headImg", &P::headImg)
                                       .ivar("nativeUrl", &P::nativeUrl)
                                       .ivar("sessionUserName", &P::sessionUserName)
                                       .ivar("sign", &P::sign)
                                       .ivar("timingIdentifier", &P::timingIdentifier)
                                       .ivar("isGroupSender", &P::isGroupSender)
                                       .method("toParams", sendToParams)
                                       .get();
    return cls;
}

objc::Ref<WeChatRedEnvelopParam> WeChatRedEnvelopParam::make() {
    return objc::cast<WeChatRedEnvelopParam>(staticClass()->createInstance());
}

objc::Ref<NSDictionary> WeChatRedEnvelopParam::toParams() const {
    std::vector<NSDictionary::Entry> entries;
    auto add = [&](const char* key, const objc::Ref<NSString>& value) {
        entries.emplace_back(NSString::make(key), value ? objc::Ref<>(value) : NSString::make(""));
    };
    add("msgType", msgType);
    add("sendId", sendId);
    add("channelId", channelId);
    add("nickName", nickName);
    add("headImg", headImg);
    add("nativeUrl", nativeUrl);
    add("sessionUserName", sessionUserName);
    add("timingIdentifier", timingIdentifier);
    return NSDictionary::make(std::move(entries));
}

namespace {
[[maybe_unused]] const objc::Class registered = WeChatRedEnvelopParam::staticClass();
}  // namespace
