#pragma once
// Gradient layers: colours spread evenly, or at given locations, along a line from a start to an end point
// given in the unit square of the layer's bounds.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/layer.h"

class CAGradientLayer : public CALayer {
public:
    static objc::Class staticClass();
    static objc::Ref<CAGradientLayer> make();

    objc::Ref<NSArray> colors() const { return objc::send<objc::Ref<NSArray>>(this, "colors"); }  // UIColors
    void setColors(NSArray* colors) { objc::send<void(objc::id)>(this, "setColors:", colors); }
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
};
