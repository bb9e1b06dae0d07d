#pragma once
// The last resort for items the platform's removal cannot take: the system's removal commands, started
// directly (no shell), each trusted only when nothing at all is left at the target afterwards.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace zn {

inline constexpr std::array<std::string_view, 4> kFallbackRemovalCommands = {
    "/var/jb/bin/rm", "/var/jb/usr/bin/rm", "/bin/rm", "/usr/bin/rm"};

using Removal = bool (*)(const std::string& path, files::Error* error);

// `removal` first; when it fails, each command that exists, as `command -rf path`, until one leaves
// nothing behind, which clears the slot. Otherwise the slot keeps the first removal's error.
bool removeWithFallbacks(const std::string& path, files::Error* error, Removal removal,
                         std::span<const std::string_view> commands);

}  // namespace zn
