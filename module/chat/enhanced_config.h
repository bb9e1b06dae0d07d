#pragma once
// WBEnhancedConfig: the moments timeline's precise-time settings, one dictionary in the user defaults under
// "WBEnhancedSettings". The runtime class answers the same class methods, for the settings pages.
#include <string_view>

#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsstring.h"

namespace zn::enhanced_config {

inline constexpr const char* kSettingsKey = "WBEnhancedSettings";
inline constexpr const char* kDefaultTimeFormat = "yyyy-MM-dd HH:mm:ss";

// A mutable copy of the stored dictionary, or a new empty one.
objc::Ref<NSMutableDictionary> settings();
void saveSettings(const NSDictionary* settings);

bool preciseTime();
void setPreciseTime(bool on);
// The stored pattern when it is a non-empty string, else the default; held until the user defaults next
// change.
NSString* preciseTimeFormat();
// An empty pattern changes nothing.
void setPreciseTimeFormat(std::string_view pattern);

// Defines the runtime class WBEnhancedConfig (once).
objc::Class runtimeClass();

}  // namespace zn::enhanced_config
