/*
 * Pure tests on names and numbers, combined by the back gesture's beginTest; nothing here touches
 * a view.
 */
#include "module/gestures/back_gesture_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace zn::back {
namespace {

constexpr std::array<std::string_view, 8> kBlacklist = {
    "ImagePreview", "LocationView", "MultiImage", "WebView", "Brand", "WAWeb", "WAHTML", "FileBrowser"};
constexpr double kSpeed = 120, kFlatness = 1.2;
constexpr double kWebEdge = 30, kWebSpeed = 180, kWebFlatness = 1.8;
constexpr double kScrollSlack = 1;

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps tolower defined for bytes above 127, such as those in UTF-8
    // names.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

bool isBlacklistedName(std::string_view className) {
    std::string name = lowered(className);
    // Both sides are lowered, so "WebView" matches a class named "MMWEBVIEWController".
    return std::any_of(kBlacklist.begin(), kBlacklist.end(),
                       [&](std::string_view part) { return name.find(lowered(part)) != std::string::npos; });
}

bool generalRule(CGPoint velocity) {
    // Example: velocity (150, 130) fails, since 130 × 1.2 = 156 exceeds 150; velocity (150, 100)
    // passes.
    return velocity.x > kSpeed && velocity.x > std::abs(velocity.y) * kFlatness;
}

bool webRule(CGPoint location, CGPoint velocity) {
    // Example: a start at x 20 with velocity (200, 100) passes, since 20 ≤ 30, 200 > 180 and 200 >
    // 100 × 1.8; the same swipe from x 40 does not.
    return location.x <= kWebEdge && velocity.x > kWebSpeed &&
           std::abs(velocity.x) > std::abs(velocity.y) * kWebFlatness;
}

bool scrollsVertically(double contentHeight, double boundsHeight) {
    return contentHeight > boundsHeight + kScrollSlack;
}

}  // namespace zn::back
