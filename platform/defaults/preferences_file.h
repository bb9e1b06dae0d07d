#pragma once
// The store's file: a binary property list whose root is a dictionary with string keys.
#include <filesystem>
#include <string>

#include "platform/foundation/nsdictionary.h"

namespace defaults {

// The file's dictionary; empty when there is no file. A file that cannot be read as a store is renamed to
// "<name>.corrupt-<UTC time>" (never deleted) and the result is empty; `problem` then says what happened.
objc::Ref<NSDictionary> loadPreferences(const std::filesystem::path& file, std::string& problem);

// Replaces the file atomically; on failure the old file stays and `error` says why.
bool savePreferences(const std::filesystem::path& file, const NSDictionary* values, std::string& error);

}  // namespace defaults
