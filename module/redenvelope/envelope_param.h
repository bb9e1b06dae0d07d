#pragma once
// WeChatRedEnvelopParam: what the module keeps of one envelope between its query and its opening.
#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"

class WeChatRedEnvelopParam : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<WeChatRedEnvelopParam> make();

    // The open request's argument: eight entries, "" standing for a field that is not known.
    objc::Ref<NSDictionary> toParams() const;

    objc::Ref<NSString> msgType;
    objc::Ref<NSString> sendId;
    objc::Ref<NSString> channelId;
    objc::Ref<NSString> nickName;
    objc::Ref<NSString> headImg;
    objc::Ref<NSString> nativeUrl;
    objc::Ref<NSString> sessionUserName;
    objc::Ref<NSString> sign;
    objc::Ref<NSString> timingIdentifier;  // from the query's answer
    bool isGroupSender = false;
};
