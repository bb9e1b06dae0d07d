#include "module/device/step_override.h"

#include <string>

#include "platform/text/date_formatter.h"

namespace zn {

std::optional<long long> overriddenSteps(const StepSettings& settings, double now,
                                         std::string_view timeZone) {
    if (!settings.enabled || !settings.lastChange) return std::nullopt;
    text::DateFormatter day("yyyy-MM-dd", "en_US_POSIX", timeZone);
    if (day.format(*settings.lastChange) != day.format(now)) return std::nullopt;
    if (settings.value <= 0) return std::nullopt;
    return settings.value;
}

}  // namespace zn
