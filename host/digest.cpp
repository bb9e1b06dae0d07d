#include "host/digest.h"

#include <cstdint>
#include <cstdio>

namespace host {
namespace {

// FNV-1a: not a cryptographic hash, which nothing here needs.
std::uint64_t fnv1a(std::string_view text, std::uint64_t basis) {
    for (unsigned char c : text) basis = (basis ^ c) * 0x100000001b3ull;
    return basis;
}

}  // namespace

std::string hexDigest(std::string_view text) {
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx",
                  static_cast<unsigned long long>(fnv1a(text, 0xcbf29ce484222325ull)),
                  static_cast<unsigned long long>(fnv1a(text, 0x84222325cbf29ce4ull)));
    return out;
}

}  // namespace host
