#pragma once
// Byte counts as the platform's byte count formatter shows file sizes: decimal units (1 KB = 1000 bytes),
// English names, "Zero KB" for nothing, and as many fraction digits as the unit warrants: none for bytes and
// KB, one for MB, two from GB on, with trailing zeros dropped ("532 bytes", "12 KB", "1.5 MB", "3.21 GB").
// Halves round up, and a value that rounds to 1000 of a unit is shown as 1 of the next ("1 MB", not "1000
// KB"). A negative count is its magnitude with a minus sign.
#include <cstdint>
#include <string>

namespace text {

std::string formatFileByteCount(std::int64_t bytes);

}  // namespace text
