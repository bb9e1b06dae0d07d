#include "platform/uikit/interface_style.h"

#include <atomic>

namespace uikit {
namespace {
std::atomic<UIUserInterfaceStyle> style{UIUserInterfaceStyle::light};
}

UIUserInterfaceStyle currentInterfaceStyle() { return style.load(); }
void setCurrentInterfaceStyle(UIUserInterfaceStyle s) {
    style = s == UIUserInterfaceStyle::unspecified ? UIUserInterfaceStyle::light : s;
}

}  // namespace uikit
