#include "platform/foundation/nsnumber.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/foundation/nsstring.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

Ref<NSNumber> NSNumber::make(Value value) {
    auto* n = new NSNumber(value);
    n->setIsa(staticClass());
    return Ref<NSNumber>::adopt(n);
}

bool NSNumber::boolValue() const {
    return std::visit([](auto v) { return v != 0; }, value_);
}

long long NSNumber::longLongValue() const {
    return std::visit(
        [](auto v) -> long long {
            if constexpr (std::is_same_v<decltype(v), double>) {
                if (!std::isfinite(v)) return 0;
                if (v >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
                if (v <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
            }
            return static_cast<long long>(v);
        },
        value_);
}

unsigned long long NSNumber::unsignedLongLongValue() const {
    if (auto* u = std::get_if<unsigned long long>(&value_)) return *u;
    return static_cast<unsigned long long>(longLongValue());
}

double NSNumber::doubleValue() const {
    return std::visit([](auto v) { return static_cast<double>(v); }, value_);
}

std::string NSNumber::stringValue() const {
    return std::visit(
        [](auto v) -> std::string {
            using V = decltype(v);
            if constexpr (std::is_same_v<V, bool>)
                return v ? "1" : "0";
            else if constexpr (std::is_same_v<V, double>) {
                char buf[32];
                // The shortest text that reads back as the same double, as the platform prints it.
                for (int precision = 1; precision <= 17; ++precision) {
                    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
                    if (std::strtod(buf, nullptr) == v) break;
                }
                return buf;
            } else
                return std::to_string(v);
        },
        value_);
}

namespace {
// Integers are compared exactly; a double against an integer is compared as doubles, as the platform does.
int compareValues(const NSNumber::Value& a, const NSNumber::Value& b) {
    auto integral = [](const NSNumber::Value& v) { return !std::holds_alternative<double>(v); };
    if (integral(a) && integral(b)) {
        bool aUnsignedBig = std::holds_alternative<unsigned long long>(a) &&
                            std::get<unsigned long long>(a) > static_cast<unsigned long long>(LLONG_MAX);
        bool bUnsignedBig = std::holds_alternative<unsigned long long>(b) &&
                            std::get<unsigned long long>(b) > static_cast<unsigned long long>(LLONG_MAX);
        if (aUnsignedBig || bUnsignedBig) {
            if (aUnsignedBig && bUnsignedBig) {
                auto x = std::get<unsigned long long>(a), y = std::get<unsigned long long>(b);
                return x < y ? -1 : x > y ? 1 : 0;
            }
            return aUnsignedBig ? 1 : -1;
        }
        long long x = std::visit([](auto v) { return static_cast<long long>(v); }, a);
        long long y = std::visit([](auto v) { return static_cast<long long>(v); }, b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    double x = std::visit([](auto v) { return static_cast<double>(v); }, a);
    double y = std::visit([](auto v) { return static_cast<double>(v); }, b);
    return x < y ? -1 : x > y ? 1 : 0;
}
}  // namespace

int NSNumber::compare(const NSNumber* other) const {
    return compareValues(value_, other->value_);
}
bool NSNumber::isEqualToNumber(const NSNumber* other) const {
    return other && compare(other) == 0;
}

std::size_t NSNumber::hashValue() const {
    // Equal numbers hash alike: an integral double hashes as its integer.
    double d = doubleValue();
    if (std::holds_alternative<double>(value_) && (d != std::trunc(d) || std::abs(d) >= 9.2e18))
        return std::hash<double>{}(d);
    return std::hash<long long>{}(longLongValue());
}

bool boolValueOf(const Object* obj) {
    if (auto* n = objc::cast<NSNumber>(const_cast<Object*>(obj))) return n->boolValue();
    if (auto* s = objc::cast<NSString>(const_cast<Object*>(obj))) return s->boolValue();
    return false;
}
long long integerValueOf(const Object* obj) {
    if (auto* n = objc::cast<NSNumber>(const_cast<Object*>(obj))) return n->longLongValue();
    if (auto* s = objc::cast<NSString>(const_cast<Object*>(obj))) return s->longLongValue();
    return 0;
}
double doubleValueOf(const Object* obj) {
    if (auto* n = objc::cast<NSNumber>(const_cast<Object*>(obj))) return n->doubleValue();
    if (auto* s = objc::cast<NSString>(const_cast<Object*>(obj))) return s->doubleValue();
    return 0;
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {
const NSNumber* self_(Object* self) {
    return static_cast<const NSNumber*>(self);
}

bool boolValue(Object* self, SEL) {
    return self_(self)->boolValue();
}
int intValue(Object* self, SEL) {
    return static_cast<int>(self_(self)->longLongValue());
}
long integerValue(Object* self, SEL) {
    return static_cast<long>(self_(self)->longLongValue());
}
unsigned long unsignedIntegerValue(Object* self, SEL) {
    return self_(self)->unsignedLongLongValue();
}
double doubleValue(Object* self, SEL) {
    return self_(self)->doubleValue();
}
float floatValue(Object* self, SEL) {
    return static_cast<float>(self_(self)->doubleValue());
}
Ref<> stringValue(Object* self, SEL) {
    return NSString::make(self_(self)->stringValue());
}
bool isEqual(Object* self, SEL, Object* other) {
    return self_(self)->isEqualToNumber(objc::cast<NSNumber>(other));
}
unsigned long hash(Object* self, SEL) {
    return self_(self)->hashValue();
}
long compare(Object* self, SEL, Object* other) {
    auto* n = objc::cast<NSNumber>(other);
    if (!n) objc::raise("NSInvalidArgumentException", "-[NSNumber compare:]: nil or not a number");
    return self_(self)->compare(n);
}
}  // namespace imp
}  // namespace

objc::Class NSNumber::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSNumber>("NSNumber", objc::rootClass())
                                       .method("boolValue", imp::boolValue)
                                       .method("intValue", imp::intValue)
                                       .method("integerValue", imp::integerValue)
                                       .method("longLongValue", imp::integerValue)
                                       .method("unsignedIntegerValue", imp::unsignedIntegerValue)
                                       .method("doubleValue", imp::doubleValue)
                                       .method("floatValue", imp::floatValue)
                                       .method("stringValue", imp::stringValue)
                                       .method("description", imp::stringValue)
                                       .method("isEqual:", imp::isEqual)
                                       .method("isEqualToNumber:", imp::isEqual)
                                       .method("hash", imp::hash)
                                       .method("compare:", imp::compare)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = NSNumber::staticClass();
}  // namespace
