#pragma once
// The app's home folder, one per process, laid out as the platform lays out an app sandbox.
#include <string>

#include "platform/files/error.h"

namespace files {

// Makes `path` (absolute) the home and creates Documents, Library, Library/Caches,
// Library/Preferences and tmp under it where missing. On failure the previous home stays.
bool setHome(const std::string& path, Error* error = nullptr);

// An app started without a home gets a fresh private one in the system's temporary folder, so that no
// path is ever taken relative to the working directory.
std::string home();
std::string documentsDirectory();
std::string libraryDirectory();
std::string cachesDirectory();
std::string preferencesDirectory();
std::string temporaryDirectory();

}  // namespace files
