// Drawing a frame with the software renderer: the title screen, and the tracing screen with
// 0, 10,000 and 100,000 dots. The dots are drawn once into a cached texture, so the last three
// should cost about the same.
#include <benchmark/benchmark.h>

#include <random>

#include "app/screen.h"
#include "engine/dots.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/sdl_assets.h"
#include "platform/desktop/headless_driver.h"
#include "tracing/playArea.h"

namespace {

std::unique_ptr<HeadlessDriver> bootGame() {
    HeadlessDriver::Config config;
    config.assetDir = ORVIKIT_ASSET_DIR;
    config.logToStderr = false;
    auto driver = std::make_unique<HeadlessDriver>(config);
    driver->frames(1);
    return driver;
}

// Draws the running frame over and over; the first draw, which makes the textures, is not timed.
void drawFrames(benchmark::State& state, HeadlessDriver& driver) {
    eng::Engine& engine = driver.engine();
    eng::Offscreen target(engine.deviceSize(), dynamic_cast<eng::SdlAssets*>(&engine.assets()));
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
    engine.replaceScene(Screen::createScene<playArea>(), false);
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

}  // namespace
