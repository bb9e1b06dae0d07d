#include "platform/foundation/nsdata.h"

#include <functional>

#include "platform/device/device_clock.h"
#include "platform/foundation/nsstring.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

Ref<NSData> NSData::make(std::vector<std::uint8_t> bytes) {
    auto* d = new NSData(std::move(bytes));
    d->setIsa(staticClass());
    return Ref<NSData>::adopt(d);
}

Ref<NSData> NSData::make(std::string_view bytes) {
    return make(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

Ref<NSMutableData> NSMutableData::make(std::size_t length) {
    auto* d = new NSMutableData(std::vector<std::uint8_t>(length));
    d->setIsa(staticClass());
    return Ref<NSMutableData>::adopt(d);
}

Ref<NSDate> NSDate::withTimeIntervalSince1970(double seconds) {
    auto* d = new NSDate(seconds);
    d->setIsa(staticClass());
    return Ref<NSDate>::adopt(d);
}

Ref<NSDate> NSDate::now() {
    return withTimeIntervalSince1970(device::now());
}

NSNull* NSNull::null() {
    static NSNull* const instance = [] {
        auto* n = new NSNull;
        n->setIsa(staticClass());
        return n;  // lives for the process
    }();
    return instance;
}

// The runtime face: the methods the class answers.
namespace {
namespace imp {
const NSData* data(Object* self) {
    return static_cast<const NSData*>(self);
}
const NSDate* date(Object* self) {
    return static_cast<const NSDate*>(self);
}

unsigned long dataLength(Object* self, SEL) {
    return data(self)->length();
}
bool dataIsEqual(Object* self, SEL, Object* other) {
    auto* o = objc::cast<NSData>(other);
    return o && o->bytes() == data(self)->bytes();
}
unsigned long dataHash(Object* self, SEL) {
    return std::hash<std::string_view>{}(data(self)->view());
}

double since1970(Object* self, SEL) {
    return date(self)->timeIntervalSince1970();
}
double sinceReference(Object* self, SEL) {
    return date(self)->timeIntervalSinceReferenceDate();
}
bool dateIsEqual(Object* self, SEL, Object* other) {
    auto* o = objc::cast<NSDate>(other);
    return o && o->timeIntervalSince1970() == date(self)->timeIntervalSince1970();
}
unsigned long dateHash(Object* self, SEL) {
    return std::hash<double>{}(date(self)->timeIntervalSince1970());
}
long dateCompare(Object* self, SEL, Object* other) {
    auto* o = objc::cast<NSDate>(other);
    if (!o) objc::raise("NSInvalidArgumentException", "-[NSDate compare:]: nil or not a date");
    double a = date(self)->timeIntervalSince1970(), b = o->timeIntervalSince1970();
    return a < b ? -1 : a > b ? 1 : 0;
}

Ref<> dataWithLength(Object*, SEL, unsigned long length) {
    return NSMutableData::make(length);
}
void setLength(Object* self, SEL, unsigned long length) {
    static_cast<NSMutableData*>(self)->setLength(length);
}
// Anything but data adds nothing.
void appendData(Object* self, SEL, Object* more) {
    if (auto* data = objc::cast<NSData>(more)) {
        std::vector<std::uint8_t> copy = data->bytes();  // the data may be this very object
        static_cast<NSMutableData*>(self)->append(copy);
    }
}

Ref<> nullDescription(Object*, SEL) {
    return NSString::make("<null>");
}
}  // namespace imp
}  // namespace

objc::Class NSData::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSData>("NSData", objc::rootClass())
                                       .method("length", imp::dataLength)
                                       .method("isEqual:", imp::dataIsEqual)
                                       .method("hash", imp::dataHash)
                                       .get();
    return cls;
}

objc::Class NSMutableData::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSMutableData>("NSMutableData", NSData::staticClass())
                                       .classMethod("dataWithLength:", imp::dataWithLength)
                                       .method("setLength:", imp::setLength)
                                       .method("appendData:", imp::appendData)
                                       .get();
    return cls;
}

objc::Class NSDate::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSDate>("NSDate", objc::rootClass())
                                       .method("timeIntervalSince1970", imp::since1970)
                                       .method("timeIntervalSinceReferenceDate", imp::sinceReference)
                                       .method("isEqual:", imp::dateIsEqual)
                                       .method("hash", imp::dateHash)
                                       .method("compare:", imp::dateCompare)
                                       .get();
    return cls;
}

objc::Class NSNull::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSNull>("NSNull", objc::rootClass())
                                       .method("description", imp::nullDescription)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered[] = {NSData::staticClass(), NSMutableData::staticClass(),
                                                   NSDate::staticClass(), NSNull::staticClass()};
}  // namespace
