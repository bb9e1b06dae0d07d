#pragma once
// Stable identifiers the host hands out (sticker hashes, timing identifiers, signs): 32 lower-case hex
// digits derived from a text, the same on every run.
#include <string>
#include <string_view>

namespace host {

std::string hexDigest(std::string_view text);

}  // namespace host
