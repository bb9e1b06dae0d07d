#include "host/biz_util.h"

#include "host/host_class.h"
#include "host/query_text.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

// The selector keeps the app's own spelling.
objc::Ref<> decodedComponents(objc::Object*, objc::SEL, objc::Object* text, objc::Object* separator) {
    auto t = stringValue(text);
    auto s = stringValue(separator);
    return t && s ? decodeQuery(*t, *s) : nullptr;
}

}  // namespace

objc::Class WCBizUtil::staticClass() {
    static const objc::Class cls =
        HostClass<WCBizUtil>(kClassName, objc::rootClass())
            .classMethod("dictionaryWithDecodedComponets:separator:", decodedComponents)
            .get();
    return cls;
}

}  // namespace host
