#include "platform/foundation/nsdate_formatter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/date_formatter.h"

namespace {

// Whether the pattern shows nothing finer than a second (no fraction "S", no milliseconds of the day "A"
// outside quoted text): an instant's text is then that of the start of its second.
bool showsWholeSeconds(std::string_view pattern) {
    bool quoted = false;
    for (char c : pattern) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && (c == 'S' || c == 'A'))
            return false;
    }
    return true;
}

// One ICU formatter of this thread, none when ICU refused the combination, with the strings of the last few
// seconds (or instants, for a pattern finer than seconds) it formatted.
class Engine {
public:
    Engine(std::string_view pattern, std::string_view zone, std::string_view locale)
        : wholeSeconds_(showsWholeSeconds(pattern)) {
        try {
            formatter_ = std::make_unique<text::DateFormatter>(pattern, locale, zone);
        } catch (const std::invalid_argument&) {
        }
    }

    objc::Ref<NSString> string(double seconds) {
        if (!formatter_) return nullptr;
        const double key = wholeSeconds_ ? std::floor(seconds) : seconds;
        auto found =
            std::find_if(recent_.begin(), recent_.end(), [&](const auto& r) { return r && r->key == key; });
        if (found != recent_.end()) {
            std::rotate(recent_.begin(), found, found + 1);  // the most recently used first
            return recent_.front()->string;
        }
        objc::Ref<NSString> string;
        try {
            string = NSString::make(formatter_->format(seconds));
        } catch (const std::invalid_argument&) {
            return nullptr;
        }
        std::rotate(recent_.begin(), recent_.end() - 1, recent_.end());  // the least recently used goes
        recent_.front() = Recent{key, string};
        return string;
    }
    std::optional<double> parse(std::string_view text) {
        return formatter_ ? formatter_->parse(text) : std::nullopt;
    }

private:
    struct Recent {
        double key;
        objc::Ref<NSString> string;
    };
    std::unique_ptr<text::DateFormatter> formatter_;
    bool wholeSeconds_;
    std::array<std::optional<Recent>, 4> recent_;
};

using EngineKey = std::tuple<std::string, std::string, std::string>;
using EngineKeyView = std::tuple<std::string_view, std::string_view, std::string_view>;

// Orders stored keys and looked-up views alike, so a lookup copies no string.
struct EngineKeyOrder {
    using is_transparent = void;
    static EngineKeyView view(const EngineKeyView& key) { return key; }
    static EngineKeyView view(const EngineKey& key) {
        return {std::get<0>(key), std::get<1>(key), std::get<2>(key)};
    }
    bool operator()(const auto& a, const auto& b) const { return view(a) < view(b); }
};

// This thread's engines by pattern, zone and locale; a refused combination is kept too, so a bad pattern
// costs ICU's refusal once, not on every cell. The engine used last is looked at first: a screen's
// formatters mostly share one.
Engine& engineFor(std::string_view pattern, const std::string& zone, std::string_view locale) {
    constexpr std::size_t kMostEngines = 64;
    using Engines = std::map<EngineKey, Engine, EngineKeyOrder>;
    thread_local Engines engines;
    thread_local Engines::iterator last = engines.end();
    const EngineKeyView wanted{pattern, zone, locale};
    if (last != engines.end() && EngineKeyOrder::view(last->first) == wanted) return last->second;
    last = engines.find(wanted);
    if (last != engines.end()) return last->second;
    if (engines.size() >= kMostEngines) engines.clear();
    last =
        engines.try_emplace(EngineKey{std::string(pattern), zone, std::string(locale)}, pattern, zone, locale)
            .first;
    return last->second;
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
    formatter(self)->setDateFormat(objc::cast<NSString>(pattern));
}
objc::Ref<> timeZone(objc::Object* self, objc::SEL) {
    return formatter(self)->timeZone();
}
void setTimeZone(objc::Object* self, objc::SEL, objc::Object* zone) {
    formatter(self)->setTimeZone(objc::cast<NSTimeZone>(zone));
}
objc::Ref<> stringFromDate(objc::Object* self, objc::SEL, objc::Object* date) {
    auto* d = objc::cast<NSDate>(date);
    return d ? formatter(self)->string(d->timeIntervalSince1970()) : nullptr;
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

std::string NSDateFormatter::dateFormat() const {
    std::lock_guard hold(lock_);
    return std::string(patternText());
}

void NSDateFormatter::setDateFormat(std::string_view pattern) {
    setDateFormat(NSString::make(pattern).get());
}

// Kept as a copy, as the platform's property is: an immutable string is shared, a mutable one copied.
void NSDateFormatter::setDateFormat(NSString* pattern) {
    objc::Ref<NSString> kept(pattern);
    if (objc::isKindOfClass(pattern, NSMutableString::staticClass())) kept = NSString::make(pattern->utf8());
    std::lock_guard hold(lock_);
    std::swap(pattern_, kept);  // the old pattern is released after the lock
    last_.reset();
}

objc::Ref<NSTimeZone> NSDateFormatter::timeZone() const {
    std::lock_guard hold(lock_);
    return zone_ ? zone_ : NSTimeZone::local();
}

void NSDateFormatter::setTimeZone(NSTimeZone* zone) {
    std::lock_guard hold(lock_);
    zone_ = zone;
    last_.reset();
}

std::string NSDateFormatter::localeIdentifier() const {
    std::lock_guard hold(lock_);
    return locale_;
}

void NSDateFormatter::setLocaleIdentifier(std::string_view locale) {
    std::lock_guard hold(lock_);
    locale_ = locale;
    last_.reset();
}

// The last string is kept only in a named zone: the local zone may change between two calls.
objc::Ref<NSString> NSDateFormatter::string(double secondsSince1970) const {
    std::lock_guard hold(lock_);
    const bool named = zone_ && !zone_->isLocal();
    if (named && last_ && last_->seconds == secondsSince1970) return last_->string;
    const std::string zone = (named ? zone_ : NSTimeZone::local())->name();
    objc::Ref<NSString> string = engineFor(patternText(), zone, locale_).string(secondsSince1970);
    if (named) last_ = Formatted{secondsSince1970, string};
    return string;
}

std::optional<std::string> NSDateFormatter::format(double secondsSince1970) const {
    objc::Ref<NSString> formatted = string(secondsSince1970);
    return formatted ? std::optional(formatted->utf8()) : std::nullopt;
}

std::optional<double> NSDateFormatter::parse(std::string_view text) const {
    std::lock_guard hold(lock_);
    const std::string zone = (zone_ ? zone_ : NSTimeZone::local())->name();
    return engineFor(patternText(), zone, locale_).parse(text);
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
