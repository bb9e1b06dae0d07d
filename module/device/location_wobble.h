#pragma once
// The small random offset of each simulated fix: at most ±0.00005 degree on each axis around the stored
// point.
#include <cstdint>

#include "platform/device/location.h"

namespace zn {

inline constexpr double kWobbleSpan = 0.0001;

// `r1` moves the latitude and `r2` the longitude; the middle of the 32-bit range leaves the axis unmoved.
CLLocationCoordinate2D wobbled(CLLocationCoordinate2D stored, std::uint32_t r1, std::uint32_t r2);

}  // namespace zn
