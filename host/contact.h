#pragma once
// The app's contact object: a person, a group or an official account, read by the module through its fields.
#include <string>

#include "host/description.h"
#include "platform/foundation/nsstring.h"

namespace host {

class CContact : public objc::Object {
public:
    static constexpr const char* kClassName = "CContact";
    static objc::Class staticClass();
    static objc::Ref<CContact> make(const Contact& description);

    // The remark-less display name: the nick name, else the user name.
    std::string displayName() const;

    objc::Ref<NSString> userName;      // m_nsUsrName
    objc::Ref<NSString> nickName;      // m_nsNickName
    objc::Ref<NSString> alias;         // m_nsAliasName
    objc::Ref<NSString> headImageUrl;  // m_nsHeadImgUrl
    objc::Ref<NSString> remark;        // m_nsRemark
};

}  // namespace host
