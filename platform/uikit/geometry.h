#pragma once
// Insets, affine transforms and the rectangle helpers views are laid out with.
#include <string_view>

#include "platform/foundation/geometry.h"

struct UIEdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

// [a b 0; c d 0; tx ty 1], applied to row vectors as the platform does.
struct CGAffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

template <>
struct objc::StructEncoding<UIEdgeInsets> {
    static constexpr std::string_view value = "{UIEdgeInsets=dddd}";
};
template <>
struct objc::StructEncoding<CGAffineTransform> {
    static constexpr std::string_view value = "{CGAffineTransform=dddddd}";
};

inline constexpr CGAffineTransform CGAffineTransformIdentity{};

CGAffineTransform CGAffineTransformMakeTranslation(double tx, double ty);
CGAffineTransform CGAffineTransformMakeScale(double sx, double sy);
CGAffineTransform CGAffineTransformMakeRotation(double angle);
// `t` followed by `then`.
CGAffineTransform CGAffineTransformConcat(CGAffineTransform t, CGAffineTransform then);
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, double tx, double ty);
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, double sx, double sy);
CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, double angle);
// A singular transform comes back unchanged, as the platform returns it.
CGAffineTransform CGAffineTransformInvert(CGAffineTransform t);
bool CGAffineTransformIsIdentity(CGAffineTransform t);
CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t);
CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t);
// The smallest upright rectangle holding the transformed corners.
CGRect CGRectApplyAffineTransform(CGRect r, CGAffineTransform t);

inline constexpr CGRect CGRectZero{};
CGRect CGRectMake(double x, double y, double width, double height);
// A rectangle with a negative width or height describes the same area with its origin moved.
CGRect CGRectStandardize(CGRect r);
double CGRectGetMinX(CGRect r);
double CGRectGetMidX(CGRect r);
double CGRectGetMaxX(CGRect r);
double CGRectGetMinY(CGRect r);
double CGRectGetMidY(CGRect r);
double CGRectGetMaxY(CGRect r);
double CGRectGetWidth(CGRect r);
double CGRectGetHeight(CGRect r);
bool CGRectIsEmpty(CGRect r);
// Points on the maximum edges are outside, as on the platform.
bool CGRectContainsPoint(CGRect r, CGPoint p);
bool CGRectContainsRect(CGRect outer, CGRect inner);
bool CGRectIntersectsRect(CGRect a, CGRect b);
// CGRectZero when they do not meet.
CGRect CGRectIntersection(CGRect a, CGRect b);
CGRect CGRectUnion(CGRect a, CGRect b);
CGRect CGRectOffset(CGRect r, double dx, double dy);
CGRect CGRectInset(CGRect r, double dx, double dy);
CGRect UIEdgeInsetsInsetRect(CGRect r, UIEdgeInsets insets);
