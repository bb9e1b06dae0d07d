#include "platform/foundation/nsdate_formatter.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/date_formatter.h"

namespace {

// ICU formatters of this thread by pattern, zone and locale; an empty one marks a refused combination, so a
// bad pattern costs ICU's refusal once, not on every cell.
using EngineKey = std::tuple<std::string, std::string, std::string>;
constexpr std::size_t kMostEngines = 64;

text::DateFormatter* engineFor(const std::string& pattern, const std::string& zone,
                               const std::string& locale) {
    thread_local std::map<EngineKey, std::unique_ptr<text::DateFormatter>> engines;
    EngineKey key{pattern, zone, locale};
    auto found = engines.find(key);
    if (found != engines.end()) return found->second.get();
    if (engines.size() >= kMostEngines) engines.clear();
    std::unique_ptr<text::DateFormatter> made;
    try {
        made = std::make_unique<text::DateFormatter>(pattern, locale, zone);
    } catch (const std::invalid_argument&) {
    }
    return engines.emplace(std::move(key), std::move(made)).first->second.get();
}

}  // namespace

namespace imp {
namespace {

NSDateFormatter* formatter(objc::Object* self) {
    return static_cast<NSDateFormatter*>(self);
}

objc::Ref<> init(objc::Object* self, objc::SEL) {
    return objc::Ref<>(self);
}
objc::Ref<NSString> dateFormat(objc::Object* self, objc::SEL) {
    return NSString::make(formatter(self)->dateFormat());
}
void setDateFormat(objc::Object* self, objc::SEL, objc::Object* pattern) {
    formatter(self)->setDateFormat(stringValue(pattern).value_or(""));
}
objc::Ref<> timeZone(objc::Object* self, objc::SEL) {
    return formatter(self)->timeZone();
}
void setTimeZone(objc::Object* self, objc::SEL, objc::Object* zone) {
    formatter(self)->setTimeZone(objc::cast<NSTimeZone>(zone));
}
objc::Ref<> stringFromDate(objc::Object* self, objc::SEL, objc::Object* date) {
    auto* d = objc::cast<NSDate>(date);
    auto text = d ? formatter(self)->format(d->timeIntervalSince1970()) : std::nullopt;
    return text ? NSString::make(*text) : nullptr;
}
objc::Ref<> dateFromString(objc::Object* self, objc::SEL, objc::Object* string) {
    auto text = stringValue(string);
    auto seconds = text ? formatter(self)->parse(*text) : std::nullopt;
    return seconds ? NSDate::withTimeIntervalSince1970(*seconds) : nullptr;
}

}  // namespace
}  // namespace imp

objc::Ref<NSDateFormatter> NSDateFormatter::make() {
    return objc::cast<NSDateFormatter>(staticClass()->createInstance());
}

objc::Ref<NSTimeZone> NSDateFormatter::timeZone() const {
    return zone_ ? zone_ : NSTimeZone::local();
}

void NSDateFormatter::setTimeZone(NSTimeZone* zone) {
    zone_ = zone;
}

std::optional<std::string> NSDateFormatter::format(double secondsSince1970) const {
    text::DateFormatter* engine = engineFor(pattern_, timeZone()->name(), locale_);
    if (!engine) return std::nullopt;
    try {
        return engine->format(secondsSince1970);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::optional<double> NSDateFormatter::parse(std::string_view text) const {
    text::DateFormatter* engine = engineFor(pattern_, timeZone()->name(), locale_);
    return engine ? engine->parse(text) : std::nullopt;
}

objc::Class NSDateFormatter::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSDateFormatter>("NSDateFormatter", objc::rootClass())
                                       .method("init", imp::init)
                                       .method("dateFormat", imp::dateFormat)
                                       .method("setDateFormat:", imp::setDateFormat)
                                       .method("timeZone", imp::timeZone)
                                       .method("setTimeZone:", imp::setTimeZone)
                                       .method("stringFromDate:", imp::stringFromDate)
                                       .method("dateFromString:", imp::dateFromString)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = NSDateFormatter::staticClass();
}  // namespace
