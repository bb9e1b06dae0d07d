#pragma once
// Extended attributes of an item, under the platform's names ("com.apple.MobileBackup"). Linux keeps
// them in its `user.` namespace; a file system that refuses them fails with kErrorFeatureUnsupported.
// Links are followed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/error.h"

namespace files {

bool setExtendedAttribute(const std::string& path, const std::string& name, std::string_view value,
                          Error* error = nullptr);
std::optional<std::string> extendedAttribute(const std::string& path, const std::string& name,
                                             Error* error = nullptr);
bool removeExtendedAttribute(const std::string& path, const std::string& name, Error* error = nullptr);
// In byte order.
std::optional<std::vector<std::string>> extendedAttributeNames(const std::string& path,
                                                               Error* error = nullptr);

}  // namespace files
