#include "module/redenvelope/native_url.h"

#include "module/core/host/host_access.h"
#include "platform/foundation/nsstring.h"

namespace zn {
namespace {
constinit HostClass bizUtilClass("WCBizUtil");
const objc::SEL kDecodedComponents = objc::sel("dictionaryWithDecodedComponets:separator:");
}  // namespace

objc::Ref<NSDictionary> decodedItems(std::string_view text) {
    auto items = guardedCall<objc::Ref<>>(bizUtilClass.get(), kDecodedComponents, NSString::make(text).get(),
                                          NSString::make("&").get());
    return items ? objc::cast<NSDictionary>(*items) : nullptr;
}

objc::Ref<NSDictionary> nativeUrlItems(std::string_view url) {
    if (!url.starts_with(kEnvelopeUrlPrefix)) return nullptr;
    return decodedItems(url.substr(kEnvelopeUrlPrefix.size()));
}

}  // namespace zn
