#include "module/device/location_wobble.h"

namespace zn {
namespace {

double offset(std::uint32_t r) {
    return (static_cast<double>(r) / 4294967295.0 - 0.5) * kWobbleSpan;
}

}  // namespace

CLLocationCoordinate2D wobbled(CLLocationCoordinate2D stored, std::uint32_t r1, std::uint32_t r2) {
    return {stored.latitude + offset(r1), stored.longitude + offset(r2)};
}

}  // namespace zn
