#pragma once
// The look of a card by appearance: a near-opaque white (light) or dark grey (dark) face and a shadow that is
// stronger in dark appearance, where the background is darker.
#include "platform/uikit/color.h"
#include "platform/uikit/trait_collection.h"

namespace zn::settings {

inline constexpr float kLightShadowOpacity = 0.15f, kDarkShadowOpacity = 0.4f;

// Dynamic: it follows the appearance at once.
objc::Ref<UIColor> cardBackgroundColor();
objc::Ref<UIColor> cardTitleColor();
float cardShadowOpacity(const UITraitCollection* traits);

}  // namespace zn::settings
