#pragma once
// The settings the device features read, as their pages write them.
namespace zn::device_keys {

inline constexpr const char* kStepCountEnabled = "com.zephyrnook.stepCount.enabled";
inline constexpr const char* kStepCountValue = "com.zephyrnook.stepCount.value";
inline constexpr const char* kStepCountLastChangeDate = "com.zephyrnook.stepCount.lastChangeDate";

inline constexpr const char* kFakeLocationEnabled = "com.zephyrnook.fakeLocation.enabled";
inline constexpr const char* kFakeLocationLatitude = "com.zephyrnook.fakeLocation.lat";
inline constexpr const char* kFakeLocationLongitude = "com.zephyrnook.fakeLocation.lng";

inline constexpr const char* kGamePluginEnabled = "com.zephyrnook.gamePlugin.enabled";

inline constexpr const char* kKeepAliveEnabled = "com.zephyrnook.keepAlive.enabled";

}  // namespace zn::device_keys
