#pragma once
// Gradient layers: colours spread evenly, or at given locations, along a line from a start to an end point
// given in the unit square of the layer's bounds. A change of colours inside an animation block of the
// layer's own (animateColors) is recorded as a "colors" animation from the old colours to the new.
#include <string>
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/layer.h"

class CAGradientLayer : public CALayer {
public:
    static objc::Class staticClass();
    static objc::Ref<CAGradientLayer> make();

    // The UIColors of the runtime's "colors"; anything else in it is left out.
    std::vector<objc::Ref<UIColor>> colors() const;
    void setColors(const std::vector<objc::Ref<UIColor>>& colors);
    // Sets the colours and adds a basic animation on "colors" lasting `duration` with the timing function
    // named `timing` ("easeInEaseOut").
    void animateColors(const std::vector<objc::Ref<UIColor>>& colors, double duration, std::string timing);
    const std::string& lastTimingFunction() const { return timing_; }
    // NSNumbers from 0 to 1, one a colour; nil: evenly spread.
    objc::Ref<NSArray> locations() const { return objc::send<objc::Ref<NSArray>>(this, "locations"); }
    void setLocations(NSArray* locations) { objc::send<void(objc::id)>(this, "setLocations:", locations); }
    CGPoint startPoint() const { return objc::send<CGPoint>(this, "startPoint"); }
    void setStartPoint(CGPoint p) { objc::send<void>(this, "setStartPoint:", p); }
    CGPoint endPoint() const { return objc::send<CGPoint>(this, "endPoint"); }
    void setEndPoint(CGPoint p) { objc::send<void>(this, "setEndPoint:", p); }

private:
    friend struct CAGradientLayerMethods;
    objc::Ref<NSArray> colors_, locations_;
    CGPoint startPoint_{0.5, 0}, endPoint_{0.5, 1};
    std::string timing_;
};
