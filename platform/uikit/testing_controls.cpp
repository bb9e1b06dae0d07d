#include "platform/uikit/testing_controls.h"

#include <stdexcept>
#include <string>

#include "platform/uikit/testing.h"

namespace uikit::testing {
namespace {

objc::Ref<UIWindow> windowOf(const UIView* view) {
    auto window = view->window();
    if (!window) throw std::logic_error("the control is not in a window, so no finger can reach it");
    return window;
}

}  // namespace

void slide(UISlider* slider, float value) {
    auto window = windowOf(slider);
    CGPoint from = slider->convertPointToView(slider->thumbCenter(slider->value()), nullptr);
    CGPoint to = slider->convertPointToView(slider->thumbCenter(value), nullptr);
    auto finger = Finger::down(window, from);
    constexpr int steps = 4;
    for (int step = 1; step <= steps; ++step)
        finger.moveTo({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
    finger.lift();
}

void tapSegment(UISegmentedControl* control, long index) {
    if (index < 0 || index >= control->numberOfSegments())
        throw std::logic_error("the segmented control has no segment " + std::to_string(index));
    CGRect segment = control->rectForSegment(index);
    auto at = control->convertPointToView({CGRectGetMidX(segment), CGRectGetMidY(segment)}, nullptr);
    Finger::down(windowOf(control), at).lift();
}

}  // namespace uikit::testing
