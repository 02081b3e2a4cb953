// The engine core's frame step and touch dispatch, without drawing: one frame of a busy scene
// (500 nodes, 500 running actions, 100 pending scheduled calls) and one touch heard by 50
// listeners. The frame budget is 1/60 s (16.7 ms); the step should stay under 2 % of it, that
// is under 333 us a frame. Build in Release for figures that mean something.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/sprite.h"

namespace {

// Every image is 64 x 64, every text 10 units a character; no files are read.
class FlatAssets : public eng::Assets {
public:
    eng::Loaded<eng::Size> imageSize(const std::string&) override { return {eng::Size{64, 64}, ""}; }
    eng::Loaded<eng::Size> textSize(const std::string&, float size, const std::string& text) override {
        return {eng::Size{10.0f * static_cast<float>(text.size()), size}, ""};
    }
    eng::Loaded<eng::ParticleDesc> particleDesc(const std::string&) override { return {std::nullopt, "missing"}; }
    std::string soundError(const std::string&) override { return ""; }
};

class BenchLayer : public eng::Layer {
public:
    std::string className() const override { return "BenchLayer"; }
};

struct BenchEngine {
    eng::Engine engine{std::make_unique<FlatAssets>(), {1024, 768}};
    eng::Layer* layer = nullptr;
    BenchEngine() {
        engine.setDesignResolution({1024, 768});
        engine.setLogToStderr(false);
        auto scene = std::make_unique<eng::Scene>();
        layer = scene->addChild(std::make_unique<BenchLayer>());
        engine.runWithScene(std::move(scene));
    }
};

// A screen's worth of nodes: 50 groups of 10 sprites at mixed z-orders, each sprite with an
// endless pulse, and 100 of them with a repeating call of their own.
void BM_FrameStep(benchmark::State& state) {
    BenchEngine b;
    int calls = 0;
    for (int g = 0; g < 50; ++g) {
        auto* group = b.layer->addChild(eng::Sprite::create("group.png"), g % 7);
        group->setPosition(static_cast<float>(20 * g), 300);
        for (int i = 0; i < 9; ++i) {
            auto* s = group->addChild(eng::Sprite::create("item.png"), (i * 3) % 5 - 2);
            s->setPosition(static_cast<float>(7 * i), static_cast<float>(5 * i));
            s->runAction(eng::RepeatForever(
                eng::Sequence(eng::ScaleTo(0.2f, 1.2f), eng::ScaleTo(0.2f, 1.0f), eng::DelayTime(0.1f))));
            if (i < 2) s->schedule("tick", 0.25f + 0.01f * static_cast<float>(i), [&calls] { ++calls; });
        }
        group->runAction(eng::RepeatForever(eng::Sequence(eng::MoveTo(1, {static_cast<float>(20 * g), 400}),
                                                          eng::MoveTo(1, {static_cast<float>(20 * g), 300}))));
    }
    for (auto _ : state) b.engine.frame();
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_FrameStep);

// One touch (down, then up on the next frame) heard by 50 all-at-once listeners on 50 sprites.
void BM_TouchDispatch(benchmark::State& state) {
    BenchEngine b;
    int heard = 0;
    for (int i = 0; i < 50; ++i) {
        auto* s = b.layer->addChild(eng::Sprite::create("button.png"), i % 4);
        s->setPosition(static_cast<float>(20 * i), 200);
        auto listener = std::make_unique<eng::AllAtOnceTouchListener>();
        listener->began = listener->ended = [&heard, s](const std::vector<eng::Touch>& touches) {
            if (s->boundingBox().contains(touches.front().location)) ++heard;
        };
        s->addListener(std::move(listener));
    }
    bool down = true;
    for (auto _ : state) {
        b.engine.queueTouch(down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, 0, {100, 200});
        b.engine.frame();
        down = !down;
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_TouchDispatch);

}  // namespace
