#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either the old file or the new one
// whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace defaults {

// Writes a temporary file in the target's folder (made when missing), flushes it to the disk and renames it
// over the target. On failure the target is untouched, the temporary file is gone and `error` says why.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace defaults
