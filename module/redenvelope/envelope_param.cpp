#include "module/redenvelope/envelope_param.h"

#include <string_view>

#include "module/core/config/runtime_arguments.h"

namespace {

using P = WeChatRedEnvelopParam;

objc::Ref<> sendToParams(objc::Object* self, objc::SEL) {
    return static_cast<P*>(self)->toParams();
}

// The field's getter and setter; a setter given anything but a string (or nil) changes nothing.
template <objc::Ref<NSString> P::*Field>
objc::Ref<> getText(objc::Object* self, objc::SEL) {
    return static_cast<P*>(self)->*Field;
}
template <objc::Ref<NSString> P::*Field>
void setText(objc::Object* self, objc::SEL, objc::Object* value) {
    if (auto text = zn::argumentAs<NSString>(value))
        static_cast<P*>(self)->*Field = objc::Ref<NSString>(*text);
}
bool getIsGroupSender(objc::Object* self, objc::SEL) {
    return static_cast<P*>(self)->isGroupSender;
}
void setIsGroupSender(objc::Object* self, objc::SEL, bool value) {
    static_cast<P*>(self)->isGroupSender = value;
}

template <objc::Ref<NSString> P::*Field>
void addText(objc::ClassBuilder<P>& builder, std::string_view name, std::string_view setter) {
    builder.ivar(name, Field).method(name, getText<Field>).method(setter, setText<Field>);
}

}  // namespace

objc::Class WeChatRedEnvelopParam::staticClass() {
    static const objc::Class cls = [] {
        objc::ClassBuilder<P> builder("WeChatRedEnvelopParam", objc::rootClass());
        addText<&P::msgType>(builder, "msgType", "setMsgType:");
        addText<&P::sendId>(builder, "sendId", "setSendId:");
        addText<&P::channelId>(builder, "channelId", "setChannelId:");
        addText<&P::nickName>(builder, "nickName", "setNickName:");
        addText<&P::headImg>(builder, "headImg", "setHeadImg:");
        addText<&P::nativeUrl>(builder, "nativeUrl", "setNativeUrl:");
        addText<&P::sessionUserName>(builder, "sessionUserName", "setSessionUserName:");
        addText<&P::sign>(builder, "sign", "setSign:");
        addText<&P::timingIdentifier>(builder, "timingIdentifier", "setTimingIdentifier:");
        return builder.ivar("isGroupSender", &P::isGroupSender)
            .method("isGroupSender", getIsGroupSender)
            .method("setIsGroupSender:", setIsGroupSender)
            .method("toParams", sendToParams)
            .get();
    }();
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
