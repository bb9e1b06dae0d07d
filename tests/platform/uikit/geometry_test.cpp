#include <gtest/gtest.h>

#include <numbers>

#include "platform/uikit/geometry.h"

namespace {

void expectNear(CGPoint actual, CGPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(AffineTransform, ComposesInThePlatformsOrder) {
    // Scale, then move: the move is not scaled.
    auto t = CGAffineTransformConcat(CGAffineTransformMakeScale(2, 3), CGAffineTransformMakeTranslation(10, 20));
    expectNear(CGPointApplyAffineTransform({1, 1}, t), {12, 23});
    // Translate(t, …) moves first, in t's space.
    auto u = CGAffineTransformTranslate(CGAffineTransformMakeScale(2, 3), 10, 20);
    expectNear(CGPointApplyAffineTransform({1, 1}, u), {22, 63});
    expectNear(CGPointApplyAffineTransform({1, 0}, CGAffineTransformMakeRotation(std::numbers::pi / 2)), {0, 1});
}

TEST(AffineTransform, InvertUndoesAndSingularStaysAsItIs) {
    auto t = CGAffineTransformRotate(CGAffineTransformMakeTranslation(5, -7), 0.3);
    t = CGAffineTransformScale(t, 2, 0.5);
    expectNear(CGPointApplyAffineTransform(CGPointApplyAffineTransform({3, 4}, t), CGAffineTransformInvert(t)), {3, 4});
    auto singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_EQ(CGAffineTransformInvert(singular), singular);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGAffineTransformIdentity));
    EXPECT_FALSE(CGAffineTransformIsIdentity(t));
}

TEST(AffineTransform, ARotatedRectangleIsBoundedByItsCorners) {
    auto r = CGRectApplyAffineTransform({{0, 0}, {10, 20}}, CGAffineTransformMakeRotation(std::numbers::pi / 2));
    EXPECT_NEAR(r.origin.x, -20, 1e-9);
    EXPECT_NEAR(r.origin.y, 0, 1e-9);
    EXPECT_NEAR(r.size.width, 20, 1e-9);
    EXPECT_NEAR(r.size.height, 10, 1e-9);
}

TEST(Rect, EdgesOfANegativeRectangleAreItsStandardForm) {
    CGRect r{{10, 10}, {-4, -6}};
    EXPECT_EQ(CGRectStandardize(r), (CGRect{{6, 4}, {4, 6}}));
    EXPECT_EQ(CGRectGetMinX(r), 6);
    EXPECT_EQ(CGRectGetMaxY(r), 10);
    EXPECT_EQ(CGRectGetMidX(r), 8);
}

TEST(Rect, ContainsPointExcludesTheMaximumEdges) {
    CGRect r{{0, 0}, {10, 10}};
    struct Case {
        CGPoint p;
        bool inside;
    } cases[] = {{{0, 0}, true}, {{9.999, 9.999}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.1, 5}, false}};
    for (auto [p, inside] : cases) EXPECT_EQ(CGRectContainsPoint(r, p), inside) << p.x << "," << p.y;
}

TEST(Rect, IntersectionUnionAndInsets) {
    CGRect a{{0, 0}, {10, 10}}, b{{5, 5}, {10, 10}}, far{{20, 20}, {1, 1}};
    EXPECT_EQ(CGRectIntersection(a, b), (CGRect{{5, 5}, {5, 5}}));
    EXPECT_EQ(CGRectIntersection(a, far), CGRectZero);
    EXPECT_FALSE(CGRectIntersectsRect(a, far));
    EXPECT_FALSE(CGRectIntersectsRect(a, {{10, 0}, {5, 5}})) << "touching edges do not overlap";
    EXPECT_EQ(CGRectUnion(a, b), (CGRect{{0, 0}, {15, 15}}));
    EXPECT_EQ(CGRectUnion(CGRectZero, b), b) << "an empty rectangle adds nothing";
    EXPECT_TRUE(CGRectContainsRect(CGRectUnion(a, b), b));
    EXPECT_FALSE(CGRectContainsRect(a, b));
    EXPECT_EQ(CGRectInset(a, 2, 3), (CGRect{{2, 3}, {6, 4}}));
    EXPECT_EQ(UIEdgeInsetsInsetRect(a, {1, 2, 3, 4}), (CGRect{{2, 1}, {4, 6}}));
}

}  // namespace
