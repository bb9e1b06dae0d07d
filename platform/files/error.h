#pragma once
// The error record every file operation fills on failure, with the platform's file-error codes.
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kErrorDomain = "NSCocoaErrorDomain";

inline constexpr int kErrorNoSuchFile = 4;
inline constexpr int kErrorReadUnknown = 256;
inline constexpr int kErrorReadNoPermission = 257;
inline constexpr int kErrorReadCorruptFile = 259;
inline constexpr int kErrorReadNoSuchFile = 260;
inline constexpr int kErrorWriteUnknown = 512;
inline constexpr int kErrorWriteNoPermission = 513;
inline constexpr int kErrorWriteFileExists = 516;
inline constexpr int kErrorWriteOutOfSpace = 640;
// A file system that cannot do what was asked (extended attributes on some mounts); callers may ignore it.
inline constexpr int kErrorFeatureUnsupported = 3328;

struct Error {
    std::string domain;
    int code = 0;
    std::string description;  // what the user reads
    // The detail behind it, when known: the item concerned and the system's error (an errno value).
    std::string path;
    int posixCode = 0;
};

// Fills the caller's error slot when there is one; returns false so that failures read `return fail(...)`.
bool fail(Error* slot, int code, std::string description, std::string path = {}, int posixCode = 0);

}  // namespace files
