// Particle descriptions through the parser and, when one is accepted, two seconds of its
// simulation: a description is a valid one or a reason, no effect outgrows its maximum, and
// every particle keeps a finite position, speed and size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/fake_assets.h"
#include "engine/particles.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool finiteDesc(const eng::ParticleDesc& d) {
    const float values[] = {d.duration,
                            d.emissionRate,
                            d.lifespan,
                            d.lifespanVariance,
                            d.speed,
                            d.speedVariance,
                            d.angle,
                            d.angleVariance,
                            d.gravity.x,
                            d.gravity.y,
                            d.positionVariance.x,
                            d.positionVariance.y,
                            d.startSize,
                            d.startSizeVariance,
                            d.endSize,
                            d.endSizeVariance,
                            d.spin,
                            d.spinVariance};
    for (float v : values)
        if (!std::isfinite(v)) return false;
    for (int i = 0; i < 4; ++i)
        for (float v : {d.startColor[i], d.startColorVariance[i], d.endColor[i], d.endColorVariance[i]})
            if (!std::isfinite(v)) return false;
    for (const auto& colour : d.palette)
        for (float v : colour)
            if (!std::isfinite(v)) return false;
    return d.palette.size() <= eng::ParticleDesc::kMaxPalette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto desc = eng::parseParticleDesc(xml, error);
    if (!desc) {
        check(!error.empty());
        return 0;
    }
    check(desc->lifespan > 0 && desc->maxParticles >= 0 && desc->maxParticles <= 10000);
    check(finiteDesc(*desc));

    auto assets = std::make_unique<FakeAssets>();
    assets->particles["fuzz.plist"] = xml;
    TinyEngine t(std::move(assets));
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* effect = layer->addChild(eng::ParticleSystem::create("fuzz.plist"));
    check(effect->isEmitting());
    for (int frame = 0; frame < 120; ++frame) {
        t.frames(1);
        check(effect->particles().size() <= static_cast<std::size_t>(desc->maxParticles));
        // Every particle stays somewhere: a position or size that is not a number cannot be drawn.
        for (const auto& p : effect->particles())
            check(p.life > 0 && p.size0 >= 0 && p.size1 >= 0 && std::isfinite(p.size0) && std::isfinite(p.size1) &&
                  std::isfinite(p.pos.x) && std::isfinite(p.pos.y) && std::isfinite(p.vel.x) &&
                  std::isfinite(p.vel.y) && std::isfinite(p.rotation));
    }
    return 0;
}
