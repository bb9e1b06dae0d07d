#include "module/settings/card_appearance.h"

namespace zn::settings {

objc::Ref<UIColor> cardBackgroundColor() {
    return UIColor::dynamic({1, 1, 1, 0.95}, {0.15, 0.15, 0.15, 0.95});
}

objc::Ref<UIColor> cardTitleColor() {
    return UIColor::dynamic({0, 0, 0, 1}, {1, 1, 1, 1});
}

float cardShadowOpacity(const UITraitCollection* traits) {
    const bool dark = traits && traits->userInterfaceStyle() == UIUserInterfaceStyle::dark;
    return dark ? kDarkShadowOpacity : kLightShadowOpacity;
}

}  // namespace zn::settings
