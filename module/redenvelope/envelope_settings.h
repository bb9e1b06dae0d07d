#pragma once
// The red-envelope settings. They are read from the standard user defaults each time a message or an answer
// needs them, so a change on the settings page takes effect at the next one.
#include <cstdint>

#include "module/redenvelope/envelope_selection.h"

namespace zn::envelope_settings {

inline constexpr const char* kAutoReceive = "com.zephyrnook.redEnvelop.autoReceive.enabled";  // master switch
inline constexpr const char* kPersonal = "com.zephyrnook.redEnvelop.personal.enabled";
inline constexpr const char* kReceiveSelf = "com.zephyrnook.redEnvelop.receiveSelf.enabled";
inline constexpr const char* kSerialReceive = "com.zephyrnook.redEnvelop.serialReceive.enabled";
inline constexpr const char* kDelaySeconds = "com.zephyrnook.redEnvelop.delaySeconds";
inline constexpr const char* kBlackList = "com.zephyrnook.redEnvelop.blackList";

bool isOn(const char* key);
// Whole seconds. A negative entry reads as 0 rather than wrapping round to a wait of a century.
std::uint32_t delaySeconds();
// The switches and the group list that decide which envelopes are opened. A group list that is not an
// array reads as empty; entries that are not strings are skipped.
EnvelopeSwitches switches();

}  // namespace zn::envelope_settings
