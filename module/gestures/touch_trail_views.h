#pragma once
// The touch trail's views: the marker that follows a finger (ZNTouchTrailView) and the fading dots of its
// tail (ZNTouchTrailDotView). Neither takes touches.
#include "platform/uikit/image_view.h"

namespace zn::trail {

class ZNTouchTrailView : public UIView {
public:
    static objc::Class staticClass();
    // Transparent, with an aspect-fit image view as its only child.
    static objc::Ref<ZNTouchTrailView> make();

    // Centred on `point`; a finger that just went down pulses, a moving one is drawn lighter.
    void updateWithPoint(CGPoint point, bool moving) {
        objc::send<void(CGPoint, bool)>(this, "updateWithPoint:isMoving:", point, moving);
    }

    objc::Ref<UIColor> trailColor, borderColor;
    double trailSize = 20, borderWidth = 1, cornerRadiusRatio = 0;
    bool hasBorder = false, isMoving = false, useCustomImage = false;
    objc::Ref<UIImageView> customImageView;
};

class ZNTouchTrailDotView : public UIView {
public:
    static objc::Class staticClass();
    // Sent initWithPoint:dotColor:borderColor:dotSize:borderWidth:hasBorder:duration:useCustomImage:
    // customImage:cornerRadiusRatio:; it fades from 0.7 to nothing over `duration`, then leaves its window.
    static objc::Ref<ZNTouchTrailDotView> make(CGPoint point, UIColor* dotColor, UIColor* borderColor,
                                               double dotSize, double borderWidth, bool hasBorder,
                                               double duration, bool useCustomImage, UIImage* customImage,
                                               double cornerRadiusRatio);
};

}  // namespace zn::trail
