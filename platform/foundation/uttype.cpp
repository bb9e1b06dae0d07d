#include "platform/foundation/uttype.h"

#include <algorithm>
#include <array>

#include "platform/foundation/nsstring.h"

namespace {

constexpr std::array<std::string_view, 22> kKnownTypes = {
    "public.item",          "public.content",
    "public.data",          "public.text",
    "public.plain-text",    "public.utf8-plain-text",
    "public.json",          "public.image",
    "public.png",           "public.jpeg",
    "public.movie",         "public.audio",
    "public.font",          "public.truetype-font",
    "public.opentype-font", "public.archive",
    "public.tar-archive",   "public.zip-archive",
    "public.folder",        "public.directory",
    "com.adobe.pdf",        "public.composite-content",
};

}  // namespace

struct UTTypeMethods {
    static objc::Ref<> typeWithIdentifier(objc::Object*, objc::SEL, NSString* identifier) {
        return identifier ? UTType::withIdentifier(identifier->utf8()) : nullptr;
    }
    static objc::Ref<NSString> identifier(objc::Object* self, objc::SEL) {
        return NSString::make(static_cast<UTType*>(self)->identifier_);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UTType>("UTType", objc::rootClass())
            .classMethod("typeWithIdentifier:", typeWithIdentifier)
            .method("identifier", identifier)
            .get();
    }
};

objc::Class UTType::staticClass() {
    static const objc::Class cls = UTTypeMethods::define();
    return cls;
}

objc::Ref<UTType> UTType::withIdentifier(std::string_view identifier) {
    if (std::ranges::find(kKnownTypes, identifier) == kKnownTypes.end()) return nullptr;
    auto* type = new UTType;
    type->setIsa(staticClass());
    type->identifier_ = identifier;
    return objc::Ref<UTType>::adopt(type);
}

namespace {
[[maybe_unused]] const objc::Class registered = UTType::staticClass();
}  // namespace
