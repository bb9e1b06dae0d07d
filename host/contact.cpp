#include "host/contact.h"

#include "host/host_class.h"

namespace host {
namespace {

objc::Ref<NSString> getContactDisplayName(objc::Object* self, objc::SEL) {
    return NSString::make(static_cast<CContact*>(self)->displayName());
}

}  // namespace

objc::Class CContact::staticClass() {
    static const objc::Class cls = HostClass<CContact>(kClassName, objc::rootClass())
                                       .field<&CContact::userName>("m_nsUsrName")
                                       .field<&CContact::nickName>("m_nsNickName")
                                       .field<&CContact::alias>("m_nsAliasName")
                                       .field<&CContact::headImageUrl>("m_nsHeadImgUrl")
                                       .field<&CContact::remark>("m_nsRemark")
                                       .method("getContactDisplayName", getContactDisplayName)
                                       .get();
    return cls;
}

objc::Ref<CContact> CContact::make(const Contact& description) {
    auto contact = objc::Ref<CContact>::adopt(new CContact);
    contact->setIsa(requireClass<CContact>());
    contact->userName = NSString::make(description.userName);
    contact->nickName = NSString::make(description.nickName);
    contact->alias = NSString::make(description.alias);
    contact->headImageUrl = NSString::make(description.headImageUrl);
    contact->remark = NSString::make(description.remark);
    return contact;
}

std::string CContact::displayName() const {
    return nickName && !nickName->utf8().empty() ? nickName->utf8()
           : userName                            ? userName->utf8()
                                                 : std::string();
}

}  // namespace host
