// A file at the account page's profile path: a signed envelope with a property list somewhere in its bytes.
// Whatever it holds, the page gets a non-empty dictionary or nothing, and details it can show as text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "module/settings/provisioning_profile.h"
#include "platform/text/utf16.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto profile = zn::profile::readProfile(std::string_view(reinterpret_cast<const char*>(data), size));
    require(!profile || profile->count() > 0);
    const auto details = zn::profile::signingDetails(profile.get());
    for (const std::string& shown : {details.devices, details.type, details.team, details.teamIdentifier,
                                     details.created, details.expires})
        require(text::isValidUtf8(shown));
    if (details.udid) require(details.type == zn::profile::kPersonal || !profile);
    return 0;
}
