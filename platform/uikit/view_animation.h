#pragma once
// View animations. The animations block runs at once, so every property holds its final value as on the
// device; what changed on screen is recorded with the timing, and the completion runs on the platform clock
// once the animation would have finished.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/nsblock.h"
#include "platform/uikit/view.h"

enum UIViewAnimationOptions : unsigned long {
    UIViewAnimationOptionAllowUserInteraction = 1 << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
    UIViewAnimationOptionCurveEaseInOut = 0 << 16,
    UIViewAnimationOptionCurveEaseIn = 1 << 16,
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
    UIViewAnimationOptionCurveLinear = 3 << 16,
};

namespace uikit {

struct Spring {
    double damping = 1, initialVelocity = 0;
};

struct ViewAnimationTiming {
    double duration = 0, delay = 0;
    unsigned long options = 0;
    std::optional<Spring> spring = std::nullopt;
};

// One animatable property of one on-screen view: "center", "bounds", "transform", "alpha" or
// "backgroundColor".
struct AnimatedChange {
    objc::Ref<UIView> view;
    std::string property;
};

struct RecordedViewAnimation {
    ViewAnimationTiming timing;
    std::vector<AnimatedChange> changes;
};

// Sends the UIView class method that fits `timing` (plain, delayed with options, or spring).
void animate(const ViewAnimationTiming& timing, NSBlock* animations, NSBlock* completion = nullptr);

// Every view animation of the process, oldest first.
const std::vector<RecordedViewAnimation>& recordedViewAnimations();

}  // namespace uikit
