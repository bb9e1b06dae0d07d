#include "host/foundation_additions.h"

#include <string_view>

#include "host/left_out.h"
#include "platform/formats/json.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

objc::Ref<> JSONDictionary(objc::Object* self, objc::SEL) {
    return formats::JSONDictionary(static_cast<NSString*>(self)->utf8());
}

// A string entry as it is, a number's text, nothing for anything else.
objc::Ref<> stringForKey(objc::Object* self, objc::SEL, objc::Object* key) {
    objc::Ref<> value = static_cast<NSDictionary*>(self)->objectForKey(key);
    if (objc::cast<NSString>(value.get())) return value;
    if (auto* number = objc::cast<NSNumber>(value.get())) return NSString::make(number->stringValue());
    return nullptr;
}

template <class F>
void add(objc::Class cls, std::string_view selector, F imp) {
    if (!leftOut().hasSelector(cls->name(), selector)) objc::addMethod(cls, objc::sel(selector), imp);
}

}  // namespace

void addFoundationAdditions() {
    add(NSString::staticClass(), "JSONDictionary", JSONDictionary);
    add(NSDictionary::staticClass(), "stringForKey:", stringForKey);
}

}  // namespace host
