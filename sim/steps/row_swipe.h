#pragma once
// "swipe ROW left|right": a finger drags across a message row of the open chat (the input box's swipe shares
// the step's name, so that form hands rows on to this one).
#include "sim/steps.h"

namespace sim {

void swipeRow(Phone& phone, const StepArgs& args);

}  // namespace sim
