#pragma once
// Acting on value controls as a person would; every touch enters through UIApplication sendEvent:.
#include "platform/uikit/segmented_control.h"
#include "platform/uikit/slider.h"

namespace uikit::testing {

// Drags the thumb from where it is to where `value` sits on the track, in a few steps.
void slide(UISlider* slider, float value);
// Taps the middle of segment `index`; throws, touching nothing, when there is no such segment.
void tapSegment(UISegmentedControl* control, long index);

}  // namespace uikit::testing
