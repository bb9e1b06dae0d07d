#include "module/settings/provisioning_profile.h"

#include <fstream>
#include <iterator>

#include "platform/formats/property_list.h"
#include "platform/text/date_formatter.h"

namespace zn::profile {
namespace {

constexpr std::string_view kOpen = "<plist", kClose = "</plist>";
constexpr std::size_t kMostBytes = 16 << 20;  // far above any real profile

objc::Ref<> entry(const NSDictionary* profile, std::string_view key) {
    return profile ? profile->objectForKey(key) : nullptr;
}

std::string text(const objc::Object* value) {
    auto* string = objc::cast<NSString>(const_cast<objc::Object*>(value));
    return string ? string->utf8() : std::string(kNotRead);
}

std::string date(const objc::Object* value) {
    auto* when = objc::cast<NSDate>(const_cast<objc::Object*>(value));
    if (!when) return std::string(kNotRead);
    return text::DateFormatter("yyyy-MM-dd HH:mm:ss").format(when->timeIntervalSince1970());
}

objc::Ref<> firstOf(const objc::Object* value) {
    auto* list = objc::cast<NSArray>(const_cast<objc::Object*>(value));
    return list && list->count() > 0 ? list->items().front() : nullptr;
}

}  // namespace

objc::Ref<NSDictionary> readProfile(std::string_view envelope) {
    const std::size_t start = envelope.find(kOpen);
    if (start == std::string_view::npos) return nullptr;
    const std::size_t end = envelope.find(kClose, start);
    if (end == std::string_view::npos) return nullptr;
    auto parsed = formats::readPropertyList(envelope.substr(start, end + kClose.size() - start));
    auto* dictionary = parsed ? objc::cast<NSDictionary>(parsed.value.get()) : nullptr;
    return dictionary && dictionary->count() > 0 ? objc::Ref<NSDictionary>(dictionary) : nullptr;
}

objc::Ref<NSDictionary> readEmbeddedProfile(const std::string& bundlePath) {
    if (bundlePath.empty()) return nullptr;
    std::ifstream file(bundlePath + "/" + std::string(kFileName), std::ios::binary);
    if (!file) return nullptr;
    std::string bytes;
    bytes.resize(kMostBytes + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad() || static_cast<std::size_t>(file.gcount()) > kMostBytes) return nullptr;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return readProfile(bytes);
}

std::string determineProfileType(const NSDictionary* profile) {
    if (entry(profile, "ProvisionedDevices")) return std::string(kPersonal);
    auto all = objc::cast<NSNumber>(entry(profile, "ProvisionsAllDevices"));
    if (all && all->boolValue()) return std::string(kEnterprise);
    return std::string(kAppStore);
}

SigningDetails signingDetails(const NSDictionary* profile) {
    const std::string notRead(kNotRead);
    if (!profile) return {notRead, notRead, notRead, notRead, notRead, notRead, notRead};
    SigningDetails details;
    auto devices = entry(profile, "ProvisionedDevices");
    auto* deviceList = objc::cast<NSArray>(devices.get());
    details.devices = deviceList ? std::to_string(deviceList->count()) + " 台设备" : "不限制";
    details.type = determineProfileType(profile);
    details.team = text(entry(profile, "TeamName").get());
    details.teamIdentifier = text(firstOf(entry(profile, "TeamIdentifier").get()).get());
    details.created = date(entry(profile, "CreationDate").get());
    details.expires = date(entry(profile, "ExpirationDate").get());
    if (details.type == kPersonal)
        if (auto first = objc::cast<NSString>(firstOf(devices.get()))) details.udid = first->utf8();
    return details;
}

}  // namespace zn::profile
