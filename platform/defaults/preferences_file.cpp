#include "platform/defaults/preferences_file.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/defaults/atomic_file.h"
#include "platform/device/device_clock.h"
#include "platform/formats/property_list.h"

namespace defaults {
namespace {

// The device's clock, as every other date the platform gives.
std::string utcStamp() {
    const auto now = static_cast<std::time_t>(std::floor(device::now()));
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A second bad file within the same second gets a numbered name rather than replacing the first one.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".corrupt-" + utcStamp();
    std::filesystem::path name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

formats::Result<objc::Ref<>> readStore(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return formats::Result<objc::Ref<>>::failure("it cannot be opened");
    std::string bytes;
    formats::ReadLimits limits;
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::size_t>(in.tellg());
    if (size > limits.maxBytes)
        return formats::Result<objc::Ref<>>::failure(formats::tooLarge(limits.maxBytes));
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return formats::readPropertyList(bytes, limits);
}

}  // namespace

objc::Ref<NSDictionary> loadPreferences(const std::filesystem::path& file, std::string& problem) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return NSDictionary::make();

    formats::Result<objc::Ref<>> stored = readStore(file);
    if (auto* dictionary = objc::cast<NSDictionary>(stored.value.get()))
        return objc::Ref<NSDictionary>(dictionary);

    std::string why = stored ? "its root is not a dictionary" : stored.error;
    std::filesystem::path aside = asideName(file);
    std::error_code moved;
    std::filesystem::rename(file, aside, moved);
    problem =
        "the store " + file.string() + " is unreadable (" + why + "); " +
        (moved ? "it could not be moved aside: " + moved.message() : "it was moved to " + aside.string());
    return NSDictionary::make();
}

bool savePreferences(const std::filesystem::path& file, const NSDictionary* values, std::string& error) {
    formats::Result<std::string> bytes =
        formats::writePropertyList(values, formats::PropertyListFormat::binary);
    if (!bytes) {
        error = bytes.error;
        return false;
    }
    return writeFileAtomically(file, bytes.value, error);
}

}  // namespace defaults
