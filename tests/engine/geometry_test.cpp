// Boxes and transforms of the design grid: inclusive contains / intersects, and the inverse
// that turns a touch into a node's coordinates.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/geometry.h"

namespace {

TEST(Rect, ContainsIsInclusiveOnEveryEdge) {
    const eng::Rect box{10, 20, 30, 60};
    struct Case {
        eng::Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},     {{30, 60}, true},      {{10, 60}, true},      {{30, 20}, true},      {{20, 40}, true},
        {{9.99f, 40}, false}, {{30.01f, 40}, false}, {{20, 19.99f}, false}, {{20, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.contains(c.p), c.inside) << "point " << c.p.x << ", " << c.p.y;
}

TEST(Rect, DegenerateBoxStillContainsItsOwnPoints) {
    const eng::Rect line{0, 5, 10, 5};
    EXPECT_TRUE(line.contains({3, 5}));
    EXPECT_FALSE(line.contains({3, 5.01f}));
    const eng::Rect point{7, 7, 7, 7};
    EXPECT_TRUE(point.contains({7, 7}));
}

TEST(Rect, IntersectsCountsTouchingEdgesAndCornersBothWays) {
    const eng::Rect a{0, 0, 10, 10};
    struct Case {
        eng::Rect b;
        bool meets;
    };
    const Case cases[] = {
        {{10, 0, 20, 10}, true},        // shares the right edge
        {{0, 10, 10, 20}, true},        // shares the top edge
        {{10, 10, 20, 20}, true},       // shares one corner
        {{2, 2, 3, 3}, true},           // inside
        {{-5, -5, 15, 15}, true},       // around
        {{10.01f, 0, 20, 10}, false},   // just right of it
        {{0, -20, 10, -0.01f}, false},  // just below it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.intersects(c.b), c.meets) << c.b.minX << "," << c.b.minY << "," << c.b.maxX << "," << c.b.maxY;
        EXPECT_EQ(c.b.intersects(a), c.meets);
    }
}

TEST(Affine, InverseUndoesTheTransform) {
    // Scale 0.9 in x about the window centre, as the squeezed layers are.
    const eng::Affine squeeze{0.9f, 0, 0, 1, 512 - 0.9f * 512, 0};
    for (const eng::Vec2 p : {eng::Vec2{0, 0}, eng::Vec2{512, 384}, eng::Vec2{1024, 768}, eng::Vec2{100, 700}}) {
        const eng::Vec2 back = squeeze.inverse().apply(squeeze.apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    EXPECT_NEAR(squeeze.inverse().apply({512, 0}).x, 512, 1e-3);
    EXPECT_NEAR(squeeze.inverse().apply({512 + 90, 0}).x, 612, 1e-3);
}

TEST(Affine, InverseOfZeroScaleMapsEverythingToOnePointWithoutNaN) {
    const eng::Affine flat{0, 0, 0, 0, 50, 60};
    const eng::Vec2 a = flat.inverse().apply({1, 2});
    const eng::Vec2 b = flat.inverse().apply({300, -40});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(std::isnan(a.x) || std::isnan(a.y));
}

TEST(Affine, ComposesRightToLeft) {
    const eng::Affine move{1, 0, 0, 1, 10, 0};
    const eng::Affine twice{2, 0, 0, 2, 0, 0};
    EXPECT_EQ((move * twice).apply({1, 1}), (eng::Vec2{12, 2}));
    EXPECT_EQ((twice * move).apply({1, 1}), (eng::Vec2{22, 2}));
}

}  // namespace
