#pragma once
// How a message time label looks and where it sits, from the stored settings.
#include <string>

#include "module/chat/message_time_text.h"
#include "platform/foundation/geometry.h"
#include "platform/uikit/color.h"
#include "platform/uikit/font.h"

namespace zn::message_time {

inline constexpr double kDefaultFontSize = 9.0, kDefaultCornerRadius = 2.0, kDefaultTextAlpha = 0.8;
inline constexpr double kDefaultBackgroundAlpha = 0.0, kMeasureWidth = 80;

struct Style {
    bool enabled = false, belowAvatar = false, bold = false;
    Parts parts;
    double fontSize = kDefaultFontSize;  // effective: 0 stored reads as the default
    double cornerRadius = kDefaultCornerRadius;
    double textAlpha = kDefaultTextAlpha, backgroundAlpha = kDefaultBackgroundAlpha;
    objc::Ref<UIColor> textColor, backgroundColor;  // nil when none is stored (or unreadable)
};

Style storedStyle();
Parts storedParts();
bool enabled();

objc::Ref<UIFont> labelFont(const Style& style);
objc::Ref<UIColor> labelTextColor(const Style& style);
objc::Ref<UIColor> labelBackground(const Style& style);

// The label's size from the measured text: 10 points wider (30..90) and 8 taller.
CGSize labelSize(CGSize measured);
// The label's centre beside the bubble (`content`, in the cell) on the side facing the middle.
CGPoint besideBubble(CGRect content, bool own, CGSize label);
CGPoint belowAvatar(CGRect avatar, CGSize label);

}  // namespace zn::message_time
