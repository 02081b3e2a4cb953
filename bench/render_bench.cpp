// Drawing a frame with the software renderer: the title screen, the tracing screen with 0,
// 10,000 and 100,000 dots, and the 12-card memory board against the bare SDL drawing of the same
// pictures at the same places from textures made at their final size (the least a frame of it
// can cost), in a window of 1024 x 768 and of 2048 x 1536 (the argument is the width), where
// both draw the pack's twins at twice the size. The dots are drawn once into a cached texture, so the three tracing
// frames should cost about the same.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <tuple>

#include <SDL_image.h>

#include "app/globals.h"
#include "app/screen.h"
#include "app/screens.h"
#include "engine/dots.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_assets.h"
#include "layout.h"
#include "platform/desktop/headless_driver.h"
#include "tracing/playArea.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId LetterTracing;
extern const ScreenId MemoryBoard;
}  // namespace screens

namespace {

// Windows of the design grid's shape, `width` pixels wide.
std::unique_ptr<HeadlessDriver> bootGame(int width = 1024) {
    HeadlessDriver::Config config;
    config.assetDir = ORVIKIT_ASSET_DIR;
    config.device = {static_cast<float>(width), static_cast<float>(width) * 3 / 4};
    config.logToStderr = false;
    auto driver = std::make_unique<HeadlessDriver>(config);
    driver->frames(1);
    return driver;
}

// Draws the running frame over and over; the first draw, which makes the textures, is not timed.
void drawFrames(benchmark::State& state, HeadlessDriver& driver) {
    eng::Engine& engine = driver.engine();
    eng::Offscreen target(engine.deviceSize(), driver.assets());
    if (!target.ok()) {
        state.SkipWithError(target.error().c_str());
        return;
    }
    target.draw(engine);
    for (auto _ : state) {
        target.draw(engine);
        benchmark::DoNotOptimize(target.pixel(512, 384));
    }
}

void BM_TitleScreenFrame(benchmark::State& state) {
    auto driver = bootGame();
    drawFrames(state, *driver);
}
BENCHMARK(BM_TitleScreenFrame)->Unit(benchmark::kMillisecond);

void BM_TracingFrame(benchmark::State& state) {
    auto driver = bootGame();
    eng::Engine& engine = driver->engine();
    engine.replaceScene(makeScene(screens::LetterTracing), false);
    driver->frames(1);
    playArea* screen = nullptr;
    for (const auto& child : engine.runningScene()->children())
        if (auto* s = dynamic_cast<playArea*>(child.get())) screen = s;
    if (!screen) {
        state.SkipWithError("the tracing screen did not open");
        return;
    }
    // Dots over the main tracing area, as a long session of tracing leaves them.
    const eng::Rect area = screen->mainTraceArea->boundingBox();
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(area.minX, area.maxX), y(area.minY, area.maxY);
    for (int i = 0; i < state.range(0); ++i) screen->traceDots->drawDot({x(gen), y(gen)}, 15, {0, 0, 0, 255});
    drawFrames(state, *driver);
    state.counters["dots"] = static_cast<double>(screen->traceDots->dots().size());
}
BENCHMARK(BM_TracingFrame)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The 12-card board, its cards face down, after its fade.
std::unique_ptr<HeadlessDriver> bootMemoryBoard(int width) {
    auto driver = bootGame(width);
    game_mode = 4;
    driver->engine().replaceScene(makeScene(screens::MemoryBoard), false);
    driver->frames(60);
    return driver;
}

void BM_MemoryBoardFrame(benchmark::State& state) {
    auto driver = bootMemoryBoard(static_cast<int>(state.range(0)));
    drawFrames(state, *driver);
}
BENCHMARK(BM_MemoryBoardFrame)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// The same board in plain SDL: every picture scaled once into a texture of its final size, then
// copied unscaled each frame, with the blending SDL gives a texture of its picture.
void BM_MemoryBoardBare(benchmark::State& state) {
    auto driver = bootMemoryBoard(static_cast<int>(state.range(0)));
    const std::string pictures = std::string(ORVIKIT_ASSET_DIR) + (state.range(0) >= 1536 ? "/2x/" : "/");
    const eng::Engine& engine = driver->engine();
    const std::vector<PlacedPicture> layout = pictureLayout(engine);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine.deviceSize().width),
                                                          static_cast<int>(engine.deviceSize().height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::map<std::tuple<std::string, long, long>, SDL_Texture*> sized;
    for (const PlacedPicture& p : layout) {
        SDL_Texture*& t = sized[{p.file, p.w, p.h}];
        if (t) continue;
        SDL_Surface* picture = IMG_Load((pictures + p.file).c_str());
        if (!picture) {
            state.SkipWithError(("cannot load " + p.file).c_str());
            break;
        }
        SDL_Texture* full = SDL_CreateTextureFromSurface(r, picture);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(full, &mode);
        SDL_SetTextureScaleMode(full, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(full, SDL_BLENDMODE_NONE);
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, static_cast<int>(p.w),
                              static_cast<int>(p.h));
        SDL_SetRenderTarget(r, t);
        SDL_RenderCopy(r, full, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetTextureBlendMode(t, mode);
        SDL_DestroyTexture(full);
        SDL_FreeSurface(picture);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const PlacedPicture& p : layout) {
            const SDL_Rect at{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.w),
                              static_cast<int>(p.h)};
            SDL_RenderCopy(r, sized[{p.file, p.w, p.h}], nullptr, &at);
        }
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(static_cast<std::uint32_t*>(surface->pixels)[384 * surface->w + 512]);
    }
    for (auto& [key, t] : sized) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_MemoryBoardBare)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
