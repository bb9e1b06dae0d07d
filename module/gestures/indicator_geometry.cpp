/*
 * Works out the indicator's width and frame, and the screenshot trigger zone, from plain numbers
 * without touching any view. indicatorFrame builds on indicatorWidth; insideTriggerArea stands
 * apart.
 */
#include "module/gestures/indicator_geometry.h"

#include <algorithm>

namespace zn::gestures {
namespace {
constexpr double kMinimumWidth = 80, kSideRoom = 40, kTextMargin = 16, kRightMargin = 12;
constexpr double kTopWithoutInset = 56, kBelowInset = 12;
constexpr double kEdgeX = 50, kEdgeY = 100;
}  // namespace

double indicatorWidth(double viewWidth, double textWidth) {
    // The outer max wins over the inner cap: a 100-wide view with 200-point text gives min(60,
    // 216) = 60, then max(80, 60) = 80.
    return std::max(kMinimumWidth, std::min(viewWidth - kSideRoom, textWidth + kTextMargin));
}

CGRect indicatorFrame(double viewWidth, double topInset, double textWidth) {
    double width = indicatorWidth(viewWidth, textWidth);
    // A top inset of exactly zero counts as no safe area and places the pill 56 down; any other
    // inset places it 12 below.
    double y = topInset == 0 ? kTopWithoutInset : topInset + kBelowInset;
    return {{viewWidth - width - kRightMargin, y}, {width, kIndicatorHeight}};
}

bool insideTriggerArea(CGPoint point, CGRect bounds) {
    double left = bounds.origin.x + kEdgeX, right = bounds.origin.x + bounds.size.width - kEdgeX;
    double top = bounds.origin.y + kEdgeY, bottom = bounds.origin.y + bounds.size.height - kEdgeY;
    // Left and top edges are inclusive, right and bottom exclusive: in 390×844 bounds at the
    // origin, x must lie in [50, 340) and y in [100, 744).
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

}  // namespace zn::gestures
