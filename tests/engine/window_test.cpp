// The window in design units: its size before and after the design resolution is set, and
// window pixels (origin top-left, y down) stretched onto the design grid on each axis.
#include <gtest/gtest.h>

#include "fake_assets.h"

namespace {

struct Device {
    eng::Size pixels;
};

class Window : public testing::TestWithParam<Device> {};

TEST_P(Window, SizeIsInPixelsUntilTheDesignResolutionIsSet) {
    eng::Engine engine(std::make_unique<FakeAssets>(), GetParam().pixels);
    engine.setLogToStderr(false);
    EXPECT_EQ(engine.winSize(), GetParam().pixels);
    engine.setDesignResolution({1024, 768});
    EXPECT_EQ(engine.winSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(engine.deviceSize(), GetParam().pixels);
    // A layer made afterwards covers the design grid.
    EXPECT_EQ(TestLayer().contentSize(), (eng::Size{1024, 768}));
}

TEST_P(Window, PixelsStretchOntoTheDesignGridOnEachAxis) {
    const eng::Size px = GetParam().pixels;
    eng::Engine engine(std::make_unique<FakeAssets>(), px);
    engine.setLogToStderr(false);
    engine.setDesignResolution({1024, 768});
    struct Case {
        float fx, fy;  // fraction of the window, from the top-left
        eng::Vec2 design;
    };
    for (const Case c : {Case{0, 0, {0, 768}}, Case{1, 1, {1024, 0}}, Case{0.5f, 0.5f, {512, 384}},
                         Case{0.25f, 0.75f, {256, 192}}, Case{1, 0, {1024, 768}}}) {
        const eng::Vec2 p = engine.fromWindowPixels(c.fx * px.width, c.fy * px.height);
        EXPECT_NEAR(p.x, c.design.x, 1e-3) << px.width << "x" << px.height << " at " << c.fx << "," << c.fy;
        EXPECT_NEAR(p.y, c.design.y, 1e-3) << px.width << "x" << px.height << " at " << c.fx << "," << c.fy;
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, Window,
                         testing::Values(Device{{1024, 768}}, Device{{2048, 1536}}, Device{{1280, 720}},
                                         Device{{800, 1280}}));

TEST(WindowPixels, BeforeTheDesignResolutionOnlyFlip) {
    eng::Engine engine(std::make_unique<FakeAssets>(), {1280, 720});
    engine.setLogToStderr(false);
    EXPECT_EQ(engine.fromWindowPixels(100, 20), (eng::Vec2{100, 700}));
}

}  // namespace
