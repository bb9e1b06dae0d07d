#include "platform/foundation/nsstring.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/text/utf16.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

NSString::NSString(std::string utf8) {
    assign(std::move(utf8));
}

void NSString::assign(std::string utf8) {
    utf8_ = text::isValidUtf8(utf8) ? std::move(utf8) : text::validUtf8(utf8);
    length_ = text::utf16Length(utf8_);
}

Ref<NSString> NSString::make(std::string_view utf8) {
    return make(std::string(utf8));
}

Ref<NSString> NSString::make(std::string&& utf8) {
    auto* s = new NSString(std::move(utf8));
    s->setIsa(staticClass());
    return Ref<NSString>::adopt(s);
}

char16_t NSString::characterAtIndex(std::size_t index) const {
    if (auto unit = text::utf16UnitAt(utf8_, index)) return *unit;
    objc::raise("NSRangeException", "-[NSString characterAtIndex:]: index " + std::to_string(index) +
                                        " beyond bounds " + std::to_string(length_));
}

Ref<NSString> NSString::substring(NSRange range) const {
    if (range.location > length_ || range.length > length_ - range.location)
        objc::raise("NSRangeException", "-[NSString substringWithRange:]: range {" +
                                            std::to_string(range.location) + ", " +
                                            std::to_string(range.length) + "} out of bounds; string length " +
                                            std::to_string(length_));
    return make(text::utf16Substring(utf8_, {range.location, range.length}));
}

std::size_t NSString::hashOf(std::string_view utf8) {
    return std::hash<std::string_view>{}(utf8);
}
std::size_t NSString::hashValue() const {
    return hashOf(utf8_);
}

namespace {
std::string_view skipLeadingSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    return s;
}
}  // namespace

bool NSString::boolValue() const {
    std::string_view s = skipLeadingSpace(utf8_);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    if (s.empty()) return false;
    char c = s.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

long long NSString::longLongValue() const {
    std::string_view s = skipLeadingSpace(utf8_);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Overflow saturates, as the platform's scanner does.
    unsigned long long magnitude = 0;
    const unsigned long long limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        unsigned digit = static_cast<unsigned>(c - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

double NSString::doubleValue() const {
    std::string head(skipLeadingSpace(utf8_));
    // strtod would also read hexadecimal, "inf" and "nan", which the platform's reading does not.
    std::size_t end = 0;
    if (end < head.size() && (head[end] == '+' || head[end] == '-')) ++end;
    while (end < head.size() && std::isdigit(static_cast<unsigned char>(head[end]))) ++end;
    if (end < head.size() && head[end] == '.') ++end;
    while (end < head.size() && std::isdigit(static_cast<unsigned char>(head[end]))) ++end;
    if (end < head.size() && (head[end] == 'e' || head[end] == 'E')) {
        std::size_t exp = end + 1;
        if (exp < head.size() && (head[exp] == '+' || head[exp] == '-')) ++exp;
        if (exp < head.size() && std::isdigit(static_cast<unsigned char>(head[exp]))) {
            end = exp;
            while (end < head.size() && std::isdigit(static_cast<unsigned char>(head[end]))) ++end;
        }
    }
    head.resize(end);
    double d = std::strtod(head.c_str(), nullptr);
    return std::isfinite(d) ? d : 0.0;
}

Ref<NSMutableString> NSMutableString::make(std::string_view utf8) {
    auto* s = new NSMutableString(std::string(utf8));
    s->setIsa(staticClass());
    return Ref<NSMutableString>::adopt(s);
}

void NSMutableString::append(std::string_view utf8) {
    assign(this->utf8() + std::string(utf8));
}
void NSMutableString::setString(std::string_view utf8) {
    assign(std::string(utf8));
}

std::optional<std::string> stringValue(const Object* obj) {
    if (auto* s = objc::cast<NSString>(const_cast<Object*>(obj))) return s->utf8();
    return std::nullopt;
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {

const NSString* self_(Object* self) {
    return static_cast<const NSString*>(self);
}
const NSString* asString(Object* obj) {
    return objc::cast<NSString>(obj);
}

unsigned long length(Object* self, SEL) {
    return self_(self)->length();
}
unsigned short characterAtIndex(Object* self, SEL, unsigned long i) {
    return self_(self)->characterAtIndex(i);
}
Ref<> substringWithRange(Object* self, SEL, NSRange r) {
    return self_(self)->substring(r);
}
bool isEqualToString(Object* self, SEL, Object* other) {
    return self_(self)->isEqualToString(asString(other));
}
unsigned long hash(Object* self, SEL) {
    return self_(self)->hashValue();
}
Ref<> description(Object* self, SEL) {
    return Ref<>(self);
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
double doubleValue(Object* self, SEL) {
    return self_(self)->doubleValue();
}
float floatValue(Object* self, SEL) {
    return static_cast<float>(self_(self)->doubleValue());
}
const char* utf8String(Object* self, SEL) {
    return self_(self)->utf8().c_str();
}
bool hasPrefix(Object* self, SEL, Object* p) {
    auto* prefix = asString(p);
    return prefix && self_(self)->utf8().starts_with(prefix->utf8());
}
bool hasSuffix(Object* self, SEL, Object* p) {
    auto* suffix = asString(p);
    return suffix && self_(self)->utf8().ends_with(suffix->utf8());
}
bool containsString(Object* self, SEL, Object* p) {
    auto* part = asString(p);
    return part && self_(self)->utf8().find(part->utf8()) != std::string::npos;
}
Ref<> appending(Object* self, SEL, Object* p) {
    auto* tail = asString(p);
    return NSString::make(self_(self)->utf8() + (tail ? tail->utf8() : std::string()));
}
Ref<> copy(Object* self, SEL) {
    return NSString::make(self_(self)->utf8());
}
Ref<> mutableCopy(Object* self, SEL) {
    return NSMutableString::make(self_(self)->utf8());
}

void appendString(Object* self, SEL, Object* p) {
    if (auto* tail = asString(p)) static_cast<NSMutableString*>(self)->append(tail->utf8());
}
void setStringTo(Object* self, SEL, Object* p) {
    auto* value = asString(p);
    static_cast<NSMutableString*>(self)->setString(value ? value->utf8() : std::string());
}

}  // namespace imp
}  // namespace

objc::Class NSString::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSString>("NSString", objc::rootClass())
                                       .method("length", imp::length)
                                       .method("characterAtIndex:", imp::characterAtIndex)
                                       .method("substringWithRange:", imp::substringWithRange)
                                       .method("isEqualToString:", imp::isEqualToString)
                                       .method("isEqual:", imp::isEqualToString)
                                       .method("hash", imp::hash)
                                       .method("description", imp::description)
                                       .method("boolValue", imp::boolValue)
                                       .method("intValue", imp::intValue)
                                       .method("integerValue", imp::integerValue)
                                       .method("longLongValue", imp::integerValue)
                                       .method("doubleValue", imp::doubleValue)
                                       .method("floatValue", imp::floatValue)
                                       .method("UTF8String", imp::utf8String)
                                       .method("hasPrefix:", imp::hasPrefix)
                                       .method("hasSuffix:", imp::hasSuffix)
                                       .method("containsString:", imp::containsString)
                                       .method("stringByAppendingString:", imp::appending)
                                       .method("copy", imp::description)
                                       .method("mutableCopy", imp::mutableCopy)
                                       .get();
    return cls;
}

objc::Class NSMutableString::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSMutableString>("NSMutableString", NSString::staticClass())
            .method("appendString:", imp::appendString)
            .method("setString:", imp::setStringTo)
            .method("copy", imp::copy)
            .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSString::staticClass(), NSMutableString::staticClass()};
}  // namespace
