#pragma once
// The host version from which patches that depend on newer host screens apply.
#include <optional>
#include <string>
#include <string_view>

#include "module/core/export.h"

namespace zn {

inline constexpr std::string_view kHostVersionGate = "8.0.55";

// Whether a host whose short version string is `shortVersion` is at the gate or past it, comparing runs of
// digits by value. A host that does not say its version passes.
bool versionReachesGate(const std::optional<std::string>& shortVersion);

// The same for the running host, decided once per process, on first use, from the main bundle.
ZN_EXPORT bool hostVersionReachesGate();

}  // namespace zn
