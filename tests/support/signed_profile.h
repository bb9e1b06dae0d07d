#pragma once
// Provisioning profiles as a signing service writes them: the property list inside a CMS signed-data
// envelope (DER), signed with a throwaway key and self-signed certificate made by OpenSSL.
#include <string>
#include <string_view>

namespace testing_support {

std::string signedProfile(std::string_view plist);

// A profile's property list: `entries` is the XML of the dictionary's entries.
std::string profilePlist(std::string_view entries);

}  // namespace testing_support
