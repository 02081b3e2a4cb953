// Frames drawn only where they changed, over an output that keeps the last frame, are the frames
// drawn whole, pixel for pixel: every screen of the game through its fade in and the first
// seconds of its own animations, at the window's size and at twice it (where the pictures'
// twins and larger text are drawn).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/screens.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "harness/game.h"
#include "platform/desktop/headless_driver.h"
#include "registry/screen_registry.h"

namespace {

// The first differing pixel of two surfaces of one size and format, or -1.
long firstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    const int rowBytes = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const unsigned char*>(a->pixels) + static_cast<long>(y) * a->pitch;
        const auto* rb = static_cast<const unsigned char*>(b->pixels) + static_cast<long>(y) * b->pitch;
        if (std::memcmp(ra, rb, rowBytes) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if (std::memcmp(ra + x * a->format->BytesPerPixel, rb + x * a->format->BytesPerPixel,
                            a->format->BytesPerPixel) != 0)
                return static_cast<long>(y) * a->w + x;
    }
    return -1;
}

// Frames each screen is drawn for: its fade in (0.5 s) and more than a turn of the title's and
// the menus' idle animations.
constexpr int kFramesPerScreen = 150;

class PartialDraw : public ::testing::TestWithParam<eng::Size> {};

TEST_P(PartialDraw, DrawsEveryScreenAsWholeFramesDo) {
    const eng::Size size = GetParam();
    Game game({.device = size});
    eng::Offscreen whole(size, game.driver().assets()), partial(size, game.driver().assets());
    ASSERT_TRUE(whole.ok() && partial.ok()) << whole.error() << partial.error();
    partial.renderer().setOutputKept(true);
    const long long outputPixels = static_cast<long long>(size.width * size.height);
    int partFrames = 0;
    for (const ScreenEntry& screen : everyScreen()) {
        if (screen.shown == Shown::OnAMenu) continue;  // the settings panel, never a scene of its own
        whichCategory = 1, whichWord = 1, whichABC_Choose = 1, game_mode = 1;
        game.engine().replaceScene(makeScene(screen.id), true);
        for (int f = 0; f < kFramesPerScreen; ++f) {
            game.frames(1);
            whole.draw(game.engine());
            partial.draw(game.engine());
            const long diff = firstDifference(whole.surface(), partial.surface());
            ASSERT_EQ(diff, -1) << "screens::" << screen.name << ", frame " << f << ": pixel ("
                                << diff % whole.surface()->w << ", " << diff / whole.surface()->w << ")";
            if (partial.renderer().lastDrawnPixels() < outputPixels) ++partFrames;
        }
    }
    // The frames of still screens and idle animations were drawn in part.
    EXPECT_GT(partFrames, static_cast<int>(everyScreen().size()) * kFramesPerScreen / 4);
}

INSTANTIATE_TEST_SUITE_P(App, PartialDraw, ::testing::Values(eng::Size{1024, 768}, eng::Size{2048, 1536}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
