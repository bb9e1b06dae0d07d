#include "platform/foundation/nstime_zone.h"

#include "platform/foundation/nsstring.h"
#include "platform/text/time_zone.h"

namespace {

objc::Ref<NSTimeZone> adopt(NSTimeZone* zone) {
    zone->setIsa(NSTimeZone::staticClass());
    return objc::Ref<NSTimeZone>::adopt(zone);
}

objc::Ref<> timeZoneWithName(objc::Object*, objc::SEL, objc::Object* name) {
    auto text = stringValue(name);
    return text ? NSTimeZone::named(*text) : nullptr;
}
objc::Ref<> localTimeZone(objc::Object*, objc::SEL) {
    return NSTimeZone::local();
}
objc::Ref<NSString> zoneName(objc::Object* self, objc::SEL) {
    return NSString::make(static_cast<NSTimeZone*>(self)->name());
}

}  // namespace

objc::Ref<NSTimeZone> NSTimeZone::named(std::string_view name) {
    if (name.empty() || !text::isKnownTimeZone(name)) return nullptr;
    return adopt(new NSTimeZone(std::string(name)));
}

objc::Ref<NSTimeZone> NSTimeZone::local() {
    return adopt(new NSTimeZone({}));
}

std::string NSTimeZone::name() const {
    return name_.empty() ? text::localTimeZoneName() : name_;
}

objc::Class NSTimeZone::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSTimeZone>("NSTimeZone", objc::rootClass())
                                       .classMethod("timeZoneWithName:", timeZoneWithName)
                                       .classMethod("localTimeZone", localTimeZone)
                                       .method("name", zoneName)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = NSTimeZone::staticClass();
}  // namespace
