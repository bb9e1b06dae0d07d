/*
 * These stateless rules gate a swipe as it starts and judge it on release, with lengths in points
 * and velocities in points per second. At the start, swipe_actions asks beginWithoutArea first,
 * then reservedForBackGesture, then inActiveArea. On release it asks decide. actionKey and
 * actionFor turn the stored setting into the action that runs.
 */
#include "module/chat/swipe_rules.h"

#include <algorithm>
#include <cmath>

namespace zn::swipe {
namespace {

// A pan steeper than 1.2 : 1 is scrolling. The direction gate applies only beyond 120 pt/s.
constexpr double kSteepness = 1.2, kGateSpeed = 120;
constexpr double kEdgeShare = 0.08, kEdgeLeast = 28, kEdgeMost = 44;
constexpr double kMinePadShare = 0.22, kTheirsShare = 0.62, kTheirsShareWithPreview = 0.72;
constexpr double kPad = 20, kPadWithPreview = 48;
constexpr double kLeastThreshold = 40, kThresholdShare = 0.15, kMostThreshold = 80,
                 kUnknownWidthThreshold = 60;
constexpr double kFlickSpeed = 650, kFlickShare = 0.55, kDrift = 0.8, kBackSpeed = 180;

}  // namespace

// Applies only when exactly one side is on. For example, with only right enabled, a pan at −200
// pt/s is refused.
bool passesDirectionGate(CGPoint velocity, Switches switches) {
    if (velocity.x < -kGateSpeed && switches.right && !switches.left) return false;
    if (velocity.x > kGateSpeed && switches.left && !switches.right) return false;
    return true;
}

bool reservedForBackGesture(CGPoint velocity, CGPoint point, double cellWidth, bool rightEnabled,
                            bool backGestureEnabled) {
    // For a 375-wide cell the band is 0.08 × 375 = 30, clamped to [28, 44]. A rightward pan
    // starting at x ≤ 30 is left to the back gesture.
    if (!backGestureEnabled || !rightEnabled || velocity.x <= 0 || cellWidth <= 0) return false;
    return point.x <= std::min(std::max(kEdgeShare * cellWidth, kEdgeLeast), kEdgeMost);
}

// Cell 375, bubble 200, no reply preview: for mine the touch needs x > max(155, 82.5) = 155; for
// theirs it needs x < max(220, 232.5) = 232.5.
bool inActiveArea(CGPoint point, double cellWidth, double bubbleWidth, bool myMessage, bool hasReplyPreview) {
    double pad = hasReplyPreview ? kPadWithPreview : kPad;
    if (myMessage) return point.x > std::max(cellWidth - bubbleWidth - pad, kMinePadShare * cellWidth);
    double share = hasReplyPreview ? kTheirsShareWithPreview : kTheirsShare;
    return point.x < std::max(bubbleWidth + pad, share * cellWidth);
}

// False refuses, true begins, and nothing means the edge and area checks decide. A left-only setup
// begins without the area check.
std::optional<bool> beginWithoutArea(CGPoint velocity, Switches switches) {
    if (!switches.left && !switches.right) return false;
    if (std::abs(velocity.y) > kSteepness * std::abs(velocity.x)) return false;
    if (!passesDirectionGate(velocity, switches)) return false;
    if (switches.left && !switches.right) return true;
    return std::nullopt;
}

// A 375-wide cell gives 56.25, a 200-wide one 40 (the floor), a 600-wide one 80 (the cap), and an
// unknown width 60.
double threshold(double cellWidth) {
    double scaled =
        cellWidth > 0 ? std::min(kThresholdShare * cellWidth, kMostThreshold) : kUnknownWidthThreshold;
    return std::max(kLeastThreshold, scaled);
}

// With t = 56.25, a −35 pt pan at −700 pt/s counts as a left flick, since 35 ≥ 0.55 × 56.25 ≈
// 30.9. A pan whose vertical travel exceeds 0.8 of its horizontal travel decides nothing.
std::optional<Direction> decide(CGPoint translation, double velocityX, double cellWidth, Switches switches) {
    double t = threshold(cellWidth), distance = std::abs(translation.x);
    if (std::abs(translation.y) > kDrift * distance) return std::nullopt;
    // Far enough, or a flick in the same direction that went most of the way.
    auto reaches = [&](bool flicked) { return distance >= t || (flicked && distance >= kFlickShare * t); };
    if (switches.left && translation.x < 0 && reaches(velocityX < -kFlickSpeed) && velocityX <= kBackSpeed)
        return Direction::left;
    if (switches.right && translation.x > 0 && reaches(velocityX > kFlickSpeed) && velocityX >= -kBackSpeed)
        return Direction::right;
    return std::nullopt;
}

// For example, a left swipe on one's own message gives "com.zephyrnook.leftSwipeMyMessage.action".
std::string actionKey(Direction direction, bool myMessage) {
    return std::string("com.zephyrnook.") + (direction == Direction::left ? "left" : "right") + "Swipe" +
           (myMessage ? "My" : "Their") + "Message.action";
}

// An empty or "quote" setting means quote; "revoke" counts only on one's own messages. Anything
// else does nothing.
Action actionFor(std::string_view stored, bool myMessage) {
    if (stored.empty() || stored == "quote") return Action::quote;
    if (stored == "revoke" && myMessage) return Action::revoke;
    return Action::none;
}

}  // namespace zn::swipe
