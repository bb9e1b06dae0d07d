#pragma once
// Sliders: a value between a minimum and a maximum, set by dragging the thumb along the track. A
// continuous slider sends value-changed on every step of a drag, otherwise once when the finger lifts.
#include "platform/uikit/control.h"

class UISlider : public UIControl {
public:
    static objc::Class staticClass();
    static objc::Ref<UISlider> make(CGRect frame = {});

    float value() const { return objc::send<float>(this, "value"); }
    // Clamped to the range; setting it in code sends no action, as on the platform.
    void setValue(float value, bool animated = false) {
        objc::send<void>(this, "setValue:animated:", value, animated);
    }
    float minimumValue() const { return objc::send<float>(this, "minimumValue"); }
    void setMinimumValue(float v) { objc::send<void>(this, "setMinimumValue:", v); }
    float maximumValue() const { return objc::send<float>(this, "maximumValue"); }
    void setMaximumValue(float v) { objc::send<void>(this, "setMaximumValue:", v); }
    bool isContinuous() const { return objc::send<bool>(this, "isContinuous"); }
    void setContinuous(bool c) { objc::send<void>(this, "setContinuous:", c); }

    // The thumb's diameter; its centre travels the width less the diameter, so it never leaves the bounds.
    static constexpr double kThumbSize = 28;

    // Where the thumb's centre sits for `value`, in the slider's coordinates.
    CGPoint thumbCenter(float value) const;

private:
    friend struct UISliderMethods;
    float value_ = 0, minimum_ = 0, maximum_ = 1;
    bool continuous_ = true;
    // While a finger drags the thumb: the value and the x where the drag began, and whether it moved the
    // value.
    float dragStartValue_ = 0;
    double dragStartX_ = 0;
    bool draggedChange_ = false;
};
