#include "platform/uikit/geometry.h"

#include <algorithm>
#include <cmath>

CGAffineTransform CGAffineTransformMakeTranslation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
CGAffineTransform CGAffineTransformMakeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
CGAffineTransform CGAffineTransformMakeRotation(double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {c, s, -s, c, 0, 0};
}

CGAffineTransform CGAffineTransformConcat(CGAffineTransform t, CGAffineTransform then) {
    return {t.a * then.a + t.b * then.c,           t.a * then.b + t.b * then.d,
            t.c * then.a + t.d * then.c,           t.c * then.b + t.d * then.d,
            t.tx * then.a + t.ty * then.c + then.tx, t.tx * then.b + t.ty * then.d + then.ty};
}
CGAffineTransform CGAffineTransformTranslate(CGAffineTransform t, double tx, double ty) {
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}
CGAffineTransform CGAffineTransformScale(CGAffineTransform t, double sx, double sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}
CGAffineTransform CGAffineTransformRotate(CGAffineTransform t, double angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(CGAffineTransform t) {
    double det = t.a * t.d - t.b * t.c;
    if (det == 0) return t;
    return {t.d / det, -t.b / det, -t.c / det, t.a / det, (t.c * t.ty - t.d * t.tx) / det,
            (t.b * t.tx - t.a * t.ty) / det};
}
bool CGAffineTransformIsIdentity(CGAffineTransform t) { return t == CGAffineTransformIdentity; }

CGPoint CGPointApplyAffineTransform(CGPoint p, CGAffineTransform t) {
    return {t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty};
}
CGSize CGSizeApplyAffineTransform(CGSize s, CGAffineTransform t) {
    return {t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height};
}
CGRect CGRectApplyAffineTransform(CGRect r, CGAffineTransform t) {
    r = CGRectStandardize(r);
    CGPoint corners[] = {r.origin,
                         {CGRectGetMaxX(r), r.origin.y},
                         {r.origin.x, CGRectGetMaxY(r)},
                         {CGRectGetMaxX(r), CGRectGetMaxY(r)}};
    CGPoint low = CGPointApplyAffineTransform(corners[0], t), high = low;
    for (CGPoint corner : corners) {
        CGPoint p = CGPointApplyAffineTransform(corner, t);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

CGRect CGRectMake(double x, double y, double width, double height) { return {{x, y}, {width, height}}; }
CGRect CGRectStandardize(CGRect r) {
    if (r.size.width < 0) r = {{r.origin.x + r.size.width, r.origin.y}, {-r.size.width, r.size.height}};
    if (r.size.height < 0) r = {{r.origin.x, r.origin.y + r.size.height}, {r.size.width, -r.size.height}};
    return r;
}
double CGRectGetMinX(CGRect r) { return CGRectStandardize(r).origin.x; }
double CGRectGetMinY(CGRect r) { return CGRectStandardize(r).origin.y; }
double CGRectGetWidth(CGRect r) { return std::abs(r.size.width); }
double CGRectGetHeight(CGRect r) { return std::abs(r.size.height); }
double CGRectGetMidX(CGRect r) { return CGRectGetMinX(r) + CGRectGetWidth(r) / 2; }
double CGRectGetMidY(CGRect r) { return CGRectGetMinY(r) + CGRectGetHeight(r) / 2; }
double CGRectGetMaxX(CGRect r) { return CGRectGetMinX(r) + CGRectGetWidth(r); }
double CGRectGetMaxY(CGRect r) { return CGRectGetMinY(r) + CGRectGetHeight(r); }
bool CGRectIsEmpty(CGRect r) { return r.size.width == 0 || r.size.height == 0; }

bool CGRectContainsPoint(CGRect r, CGPoint p) {
    return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) && p.y < CGRectGetMaxY(r);
}
bool CGRectContainsRect(CGRect outer, CGRect inner) { return CGRectUnion(outer, inner) == CGRectStandardize(outer); }
bool CGRectIntersectsRect(CGRect a, CGRect b) { return !CGRectIsEmpty(CGRectIntersection(a, b)); }

CGRect CGRectIntersection(CGRect a, CGRect b) {
    double minX = std::max(CGRectGetMinX(a), CGRectGetMinX(b)), maxX = std::min(CGRectGetMaxX(a), CGRectGetMaxX(b));
    double minY = std::max(CGRectGetMinY(a), CGRectGetMinY(b)), maxY = std::min(CGRectGetMaxY(a), CGRectGetMaxY(b));
    if (maxX <= minX || maxY <= minY) return CGRectZero;
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}
CGRect CGRectUnion(CGRect a, CGRect b) {
    if (CGRectIsEmpty(a)) return CGRectStandardize(b);
    if (CGRectIsEmpty(b)) return CGRectStandardize(a);
    double minX = std::min(CGRectGetMinX(a), CGRectGetMinX(b)), maxX = std::max(CGRectGetMaxX(a), CGRectGetMaxX(b));
    double minY = std::min(CGRectGetMinY(a), CGRectGetMinY(b)), maxY = std::max(CGRectGetMaxY(a), CGRectGetMaxY(b));
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}
CGRect CGRectOffset(CGRect r, double dx, double dy) {
    r = CGRectStandardize(r);
    return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}
CGRect CGRectInset(CGRect r, double dx, double dy) {
    r = CGRectStandardize(r);
    return {{r.origin.x + dx, r.origin.y + dy}, {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}
CGRect UIEdgeInsetsInsetRect(CGRect r, UIEdgeInsets insets) {
    return {{r.origin.x + insets.left, r.origin.y + insets.top},
            {r.size.width - insets.left - insets.right, r.size.height - insets.top - insets.bottom}};
}
