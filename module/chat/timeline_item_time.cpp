#include "module/chat/timeline_item_time.h"

#include "module/core/host/host_access.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constexpr double kMillisecondsFrom = 1e12;

std::optional<double> keyedTime(const objc::Object* item, const char* key) {
    const std::optional<double> seconds =
        objc::guarded([&] { return doubleValueForKey(item, key); }, std::optional<double>());
    return seconds > 0 ? seconds : std::nullopt;
}

// A getter of any integer type counts as the signed integer it holds; a floating one as its double.
template <class... Integers>
std::optional<double> integerGetter(const objc::Object* item, objc::SEL sel) {
    std::optional<double> found;
    (
        [&] {
            if (found) return;
            if (auto v = guardedCall<Integers>(item, sel); v && static_cast<long long>(*v) > 0)
                found = static_cast<double>(static_cast<long long>(*v));
        }(),
        ...);
    return found;
}

std::optional<double> getterTime(const objc::Object* item, const char* name) {
    const objc::SEL sel = objc::sel(name);
    if (!objc::respondsToSelector(item, sel)) return std::nullopt;
    if (auto seconds =
            integerGetter<long long, long, int, unsigned long long, unsigned long, unsigned int>(item, sel))
        return seconds;
    if (auto v = guardedCall<double>(item, sel); v && *v > 0) return v;
    if (auto v = guardedCall<float>(item, sel); v && *v > 0) return static_cast<double>(*v);
    return std::nullopt;
}

}  // namespace

std::optional<double> timelineItemTime(const objc::Object* item) {
    if (!item) return std::nullopt;
    std::optional<double> seconds;
    for (const char* key : candidates::timelineTime)
        if (!seconds) seconds = keyedTime(item, key);
    for (const char* name : candidates::timelineTime)
        if (!seconds) seconds = getterTime(item, name);
    if (seconds && *seconds > kMillisecondsFrom) *seconds /= 1000;
    return seconds;
}

}  // namespace zn
