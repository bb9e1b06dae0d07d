// Images travel in item providers as PNG, as the platform's images do; UIKit adds this to UIImage when it
// loads, since Foundation's providers know no UIKit class.
#include <array>

#include "platform/foundation/nsitem_provider.h"
#include "platform/uikit/image.h"

namespace {

constexpr std::array imageTypes{UTTypePNG};

[[maybe_unused]] const bool adopted = [] {
    foundation::adoptItemProviding<imageTypes>(UIImage::staticClass());
    return true;
}();

}  // namespace
