#include "module/redenvelope/envelope_settings.h"

#include <algorithm>
#include <limits>

#include "platform/defaults/user_defaults.h"

namespace zn::envelope_settings {
namespace {
NSUserDefaults& defaults() { return *NSUserDefaults::standardUserDefaults(); }
}  // namespace

bool isOn(const char* key) { return defaults().boolForKey(key); }

std::uint32_t delaySeconds() {
    const long long stored = defaults().integerForKey(kDelaySeconds);
    return static_cast<std::uint32_t>(std::clamp<long long>(stored, 0, std::numeric_limits<std::uint32_t>::max()));
}

EnvelopeSwitches switches() {
    EnvelopeSwitches read{.autoReceive = isOn(kAutoReceive),
                          .personal = isOn(kPersonal),
                          .receiveSelf = isOn(kReceiveSelf),
                          .blackList = {}};
    if (objc::Ref<NSArray> list = defaults().arrayForKey(kBlackList))
        for (const objc::Ref<>& entry : list->items())
            if (auto name = stringValue(entry)) read.blackList.push_back(*name);
    return read;
}

}  // namespace zn::envelope_settings
