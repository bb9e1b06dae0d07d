#pragma once
// When a drag on a message bubble counts as a swipe, and what a swipe does: pure arithmetic over the
// recogniser's numbers, in the cell's coordinates.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/geometry.h"

namespace zn::swipe {

struct Switches {
    bool left = false, right = false;
};

enum class Direction { left, right };
enum class Action { none, quote, revoke };

// A start against the only direction switched on never begins.
bool passesDirectionGate(CGPoint velocity, Switches switches);
// A rightward start near the left edge belongs to the full-screen back gesture when both are on.
bool reservedForBackGesture(CGPoint velocity, CGPoint point, double cellWidth, bool rightEnabled,
                            bool backGestureEnabled);
// The touch must start on the bubble's side of the row.
bool inActiveArea(CGPoint point, double cellWidth, double bubbleWidth, bool myMessage, bool hasReplyPreview);
// The begin gate's steps before the area test: false refuses, true accepts, nothing asks for the area.
std::optional<bool> beginWithoutArea(CGPoint velocity, Switches switches);

// How far a drag must go to count, for a cell `cellWidth` wide (0: unknown).
double threshold(double cellWidth);
// On release: the direction of a recognised swipe, or nothing.
std::optional<Direction> decide(CGPoint translation, double velocityX, double cellWidth, Switches switches);

// The settings key of a direction's action on one owner's messages.
std::string actionKey(Direction direction, bool myMessage);
// What a stored value asks for (empty: nothing stored, so a quote); a revoke only of the user's own.
Action actionFor(std::string_view stored, bool myMessage);

}  // namespace zn::swipe
