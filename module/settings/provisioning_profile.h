#pragma once
// The signing profile embedded in the app ("embedded.mobileprovision"): a property list inside a binary
// signed envelope, and the signing details the account page shows from it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/foundation.h"

namespace zn::profile {

inline constexpr std::string_view kFileName = "embedded.mobileprovision";
inline constexpr std::string_view kNotRead = "未读取到证书信息";
inline constexpr std::string_view kLoading = "加载中...";
inline constexpr std::string_view kPersonal = "个人证书", kEnterprise = "企业证书", kAppStore = "App Store";

// The dictionary of the property list between the first "<plist" and the next "</plist>" of the envelope's
// bytes, taken as they are (the envelope is binary, and a team's name need not be ASCII); nil when there is
// none, it does not parse, or it is empty or not a dictionary.
objc::Ref<NSDictionary> readProfile(std::string_view envelope);
// The profile of the app whose bundle folder is `bundlePath`; nil when the file is missing or unreadable.
objc::Ref<NSDictionary> readEmbeddedProfile(const std::string& bundlePath);

// "个人证书" when the profile lists devices, "企业证书" when it provisions all devices, else "App Store".
std::string determineProfileType(const NSDictionary* profile);

// The signing rows' details, each kNotRead when its value is missing or of another kind.
struct SigningDetails {
    std::string devices, type, team, teamIdentifier, created, expires;
    std::optional<std::string> udid;  // only for a personal profile whose device list starts with a name
};
SigningDetails signingDetails(const NSDictionary* profile);  // every detail kNotRead without a profile

}  // namespace zn::profile
