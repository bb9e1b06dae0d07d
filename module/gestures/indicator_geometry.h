#pragma once
// Where the indicator sits: a 32-point pill at the top right, below the safe area (or 56 down without
// one), as wide as its text plus margins, at least 80 and at most the view's width less 40.
#include "platform/foundation/geometry.h"

namespace zn::gestures {

inline constexpr double kIndicatorFontSize = 13;
inline constexpr double kIndicatorHeight = 32;
inline constexpr double kIndicatorCornerRadius = 16;
inline constexpr double kIndicatorLabelInset = 8;

double indicatorWidth(double viewWidth, double textWidth);
CGRect indicatorFrame(double viewWidth, double topInset, double textWidth);

// Where a triple tap may take a screenshot: the controller view's bounds less 50 points at each side and
// 100 at the top and bottom.
bool insideTriggerArea(CGPoint point, CGRect bounds);

}  // namespace zn::gestures
