#pragma once
// Gradient layers: the colours from start to end. A change of colours inside an animation block of the
// layer's own (animateColors) is recorded as a "colors" animation from the old colours to the new.
#include <string>
#include <vector>

#include "platform/uikit/layer.h"

class CAGradientLayer : public CALayer {
public:
    static objc::Class staticClass();
    static objc::Ref<CAGradientLayer> make();

    std::vector<objc::Ref<UIColor>> colors() const { return colors_; }
    void setColors(std::vector<objc::Ref<UIColor>> colors) { colors_ = std::move(colors); }
    // Sets the colours and adds a basic animation on "colors" lasting `duration` with the timing function
    // named `timing` ("easeInEaseOut").
    void animateColors(std::vector<objc::Ref<UIColor>> colors, double duration, std::string timing);
    const std::string& lastTimingFunction() const { return timing_; }

private:
    std::vector<objc::Ref<UIColor>> colors_;
    std::string timing_;
};
