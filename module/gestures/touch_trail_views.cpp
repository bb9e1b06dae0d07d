#include "module/gestures/touch_trail_views.h"

#include "platform/foundation/nsblock.h"
#include "platform/uikit/view_animation.h"

namespace zn::trail {
namespace {

constexpr double kMovingAlpha = 0.7, kMovingShadowOpacity = 0.3, kMovingShadowRadius = 3;
constexpr double kDownShadowOpacity = 0.5, kDownShadowRadius = 5;
constexpr double kPulseSeconds = 0.2, kPulseAlpha = 0.8, kPulseScale = 0.9;
constexpr double kDotStartAlpha = 0.7;

CGRect squareAround(CGPoint point, double side) {
    return {{point.x - side / 2, point.y - side / 2}, {side, side}};
}

void setBorder(CALayer* layer, bool on, double width, UIColor* color) {
    layer->setBorderWidth(on ? width : 0);
    if (on) layer->setBorderColor(color);
}

objc::Ref<UIImageView> aspectFitImageView(UIImage* image) {
    auto view = UIImageView::make(image);
    view->setContentMode(UIViewContentMode::scaleAspectFit);
    view->setUserInteractionEnabled(false);
    return view;
}

void updateMarker(objc::Object* self, objc::SEL, CGPoint point, bool moving) {
    auto* marker = static_cast<ZNTouchTrailView*>(self);
    CALayer* layer = marker->layer();
    layer->removeAllAnimations();
    marker->isMoving = moving;
    marker->setTransform(CGAffineTransformIdentity);
    marker->setFrame(squareAround(point, marker->trailSize));
    UIImageView* image = marker->customImageView.get();
    image->setFrame(marker->bounds());
    if (!marker->useCustomImage) {
        image->setHidden(true);
        layer->setCornerRadius(marker->trailSize / 2);
        marker->setBackgroundColor(marker->trailColor.get());
        setBorder(layer, marker->hasBorder, marker->borderWidth, marker->borderColor.get());
    } else {
        marker->setBackgroundColor(UIColor::named("clearColor").get());
        layer->setCornerRadius(0);
        setBorder(layer, false, 0, nullptr);
        image->setHidden(false);
        image->layer()->setCornerRadius(marker->trailSize / 2 * marker->cornerRadiusRatio);
        image->setClipsToBounds(true);
        setBorder(image->layer(), marker->hasBorder, marker->borderWidth, marker->borderColor.get());
    }
    if (moving) {
        marker->setAlpha(kMovingAlpha);
        layer->setShadowOpacity(kMovingShadowOpacity);
        layer->setShadowRadius(kMovingShadowRadius);
        return;
    }
    marker->setAlpha(1);
    layer->setShadowColor(marker->useCustomImage ? UIColor::named("lightGrayColor").get()
                                                 : marker->trailColor.get());
    layer->setShadowOffset({0, 0});
    layer->setShadowOpacity(kDownShadowOpacity);
    layer->setShadowRadius(kDownShadowRadius);
    objc::Ref<ZNTouchTrailView> pulsing(marker);
    uikit::animate({kPulseSeconds},
                   Block<void()>::make([pulsing] {
                       pulsing->setAlpha(kPulseAlpha);
                       pulsing->setTransform(CGAffineTransformMakeScale(kPulseScale, kPulseScale));
                   }).get());
}

objc::Ref<> initDot(objc::Object* self, objc::SEL, CGPoint point, objc::Object* dotColor,
                    objc::Object* borderColor, double dotSize, double borderWidth, bool hasBorder,
                    double duration, bool useCustomImage, objc::Object* customImage,
                    double cornerRadiusRatio) {
    auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", squareAround(point, dotSize));
    auto* dot = objc::cast<UIView>(self);
    dot->setUserInteractionEnabled(false);
    auto* border = objc::cast<UIColor>(borderColor);
    if (useCustomImage) {
        auto image = aspectFitImageView(objc::cast<UIImage>(customImage));
        image->setFrame(dot->bounds());
        image->layer()->setCornerRadius(dotSize / 2 * cornerRadiusRatio);
        image->setClipsToBounds(true);
        setBorder(image->layer(), hasBorder, borderWidth, border);
        dot->addSubview(image);
    } else {
        dot->setBackgroundColor(objc::cast<UIColor>(dotColor));
        dot->layer()->setCornerRadius(dotSize / 2);
        setBorder(dot->layer(), hasBorder, borderWidth, border);
    }
    dot->setAlpha(kDotStartAlpha);
    objc::Ref<UIView> fading(dot);
    uikit::animate({duration}, Block<void()>::make([fading] { fading->setAlpha(0); }).get(),
                   Block<void()>::make([fading] { fading->removeFromSuperview(); }).get());
    return me;
}

}  // namespace

objc::Class ZNTouchTrailView::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ZNTouchTrailView>("ZNTouchTrailView", UIView::staticClass())
            .method("updateWithPoint:isMoving:", updateMarker, "v@:{CGPoint=dd}B")
            .get();
    return cls;
}

objc::Ref<ZNTouchTrailView> ZNTouchTrailView::make() {
    auto marker = objc::cast<ZNTouchTrailView>(UIView::make({}, staticClass()));
    marker->setBackgroundColor(UIColor::named("clearColor").get());
    marker->setUserInteractionEnabled(false);
    marker->trailColor = UIColor::make({1, 0, 0, 1});
    marker->borderColor = UIColor::white(1);
    marker->customImageView = aspectFitImageView(nullptr);
    marker->addSubview(marker->customImageView);
    return marker;
}

objc::Class ZNTouchTrailDotView::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ZNTouchTrailDotView>("ZNTouchTrailDotView", UIView::staticClass())
            .method(
                "initWithPoint:dotColor:borderColor:dotSize:borderWidth:hasBorder:duration:useCustomImage:"
                "customImage:cornerRadiusRatio:",
                initDot)
            .get();
    return cls;
}

objc::Ref<ZNTouchTrailDotView> ZNTouchTrailDotView::make(CGPoint point, UIColor* dotColor,
                                                         UIColor* borderColor, double dotSize,
                                                         double borderWidth, bool hasBorder, double duration,
                                                         bool useCustomImage, UIImage* customImage,
                                                         double cornerRadiusRatio) {
    auto dot = objc::cast<ZNTouchTrailDotView>(staticClass()->createInstance());
    return objc::cast<ZNTouchTrailDotView>(
        objc::send<objc::Ref<>(CGPoint, objc::id, objc::id, double, double, bool, double, bool, objc::id,
                               double)>(dot.get(),
                                        "initWithPoint:dotColor:borderColor:dotSize:borderWidth:hasBorder:"
                                        "duration:useCustomImage:customImage:"
                                        "cornerRadiusRatio:",
                                        point, dotColor, borderColor, dotSize, borderWidth, hasBorder,
                                        duration, useCustomImage, customImage, cornerRadiusRatio));
}

}  // namespace zn::trail
