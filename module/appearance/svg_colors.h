#pragma once
// The tints of the host's vector icons.
#include "module/core/export.h"
#include "platform/uikit/color.h"

// A new colour: red, green and blue each a uniform step of 1/255, alpha from 0.70 to 1.00 in steps of 0.01.
ZN_EXPORT objc::Ref<UIColor> randomColor();
// The colour stored under kZNConfigSVGColorValue; the system blue when absent or undecodable.
ZN_EXPORT objc::Ref<UIColor> customSVGColor();
