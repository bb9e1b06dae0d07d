// Any name against a fixed destination: a resolved path always lies at or below the destination and
// never climbs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "module/files/tar_entry_path.h"

namespace {

void check(bool holds, std::string_view what, std::string_view name) {
    if (holds) return;
    std::fprintf(stderr, "%.*s for the name [%.*s]\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view destination = "/sandbox/dest";
    std::optional<std::string> resolved = tar::secureDestinationPath(name, destination);
    if (!resolved) return 0;
    const std::string& path = *resolved;
    check(path == destination || path.starts_with(std::string(destination) + "/"), "outside the destination",
          name);
    check(path.find('\0') == std::string::npos, "a NUL survived", name);
    check(tar::normalizedPath(path) == path, "not normalised", name);
    for (const std::string& part : tar::componentsBelow(destination, path)) {
        check(part != ".." && part != "~" && part != "." && !part.empty(), "a climbing component", name);
    }
    return 0;
}
