#include "platform/foundation/object_key.h"

#include "platform/foundation/nsstring.h"

using objc::Object;

namespace {
const objc::SEL kHash = objc::sel("hash");
const objc::SEL kIsEqual = objc::sel("isEqual:");
}  // namespace

ObjectKey::ObjectKey(objc::Ref<> obj)
    : object(std::move(obj)), hash(objc::send<unsigned long()>(object, kHash)) {}

std::size_t ObjectKeyHash::operator()(std::string_view text) const {
    return NSString::hashOf(text);
}

bool ObjectKeyEqual::operator()(const ObjectKey& a, const ObjectKey& b) const {
    return a.hash == b.hash && isEqual(a.object, b.object);
}

bool ObjectKeyEqual::operator()(const ObjectKey& a, std::string_view b) const {
    auto* s = objc::cast<NSString>(a.object.get());
    return s && s->utf8() == b;
}

bool isEqual(const Object* a, const Object* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return objc::send<bool(Object*)>(a, kIsEqual, const_cast<Object*>(b));
}
