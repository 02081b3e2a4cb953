// Particle effects from a description file. The simulation is ours and uses a generator of its
// own, so effects never take numbers from the game's random sequence.
//
// Description format: an XML property list (<plist><dict>) of <key> / value pairs. Keys, all
// optional (default in brackets): maxParticles [100], duration [-1: emits forever], emissionRate
// [max / lifespan], lifespan [1], lifespanVariance [0], speed [100], speedVariance [0],
// angle [90, degrees, 0 = right, 90 = up], angleVariance [0], gravityX [0], gravityY [0],
// positionVarianceX [0], positionVarianceY [0], startSize [10, diameter], startSizeVariance [0],
// endSize [startSize], endSizeVariance [0], startColor, startColorVariance, endColor,
// endColorVariance ["r g b a" strings, 0..1; start white, end transparent white, variances 0],
// palette [none: one or more "r g b" colours in one string, "1 0.2 0.3  0.1 0.6 1"; each particle
// takes one of them at random for the red, green and blue of its start and end colours, before
// their variances, so that a burst shows clear colours rather than mixtures], spin and
// spinVariance [0, degrees a second, clockwise], additive [false: additive blending],
// textureFileName [none: a picture of the pack drawn for every particle, tinted by its colour].
// Values are <real>, <integer>, <string>, <true/>, <false/>. Numbers are finite; speeds, angles,
// gravity, position variances, sizes and spins (with their variances) are at most 1e6 either
// way, a palette holds at most kMaxPalette colours, or the description is refused.
// Units are design units and seconds. Particles are soft round dots in the node's coordinates,
// or their texture, as large as their size, when the description names one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

struct ParticleDesc {
    static constexpr int kMaxPalette = 32;
    int maxParticles = 100;
    float duration = -1;
    float emissionRate = 0;  // 0: maxParticles / lifespan
    float lifespan = 1, lifespanVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 10, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: same as startSize
    float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
    std::vector<std::array<float, 3>> palette;
    float spin = 0, spinVariance = 0;
    bool additive = false;
    std::string texture;  // "" draws soft dots
};

// Parses a description; nullopt with a reason in `error` when the text is not one.
std::optional<ParticleDesc> parseParticleDesc(const std::string& xml, std::string& error);

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 pos, vel;
        float life, age, size0, size1;
        float rotation, spin;  // degrees, and degrees a second
        float c0[4], c1[4];
    };
    // A missing or broken description is logged once; the node then shows nothing. A texture
    // that cannot be read is logged too; the particles are then drawn as soft dots.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    NodeKind kind() const override { return NodeKind::Particles; }
    const std::string& file() const { return file_; }
    // Stops emitting; particles already out live to their end.
    void stop();
    // Starts the effect again from the beginning.
    void reset();
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleDesc& desc() const { return desc_; }

private:
    void stepSimulation(float dt) override;
    bool movesByItself() const override { return valid_ && (emitting_ || !particles_.empty()); }
    // Emits the particles owed after a step of `dt` seconds, and ends a timed effect.
    void emit(float dt);
    void emitOne();
    float spread(float variance);
    std::string file_;
    ParticleDesc desc_;
    bool valid_ = false;
    bool emitting_ = false;
    float elapsed_ = 0, emitDebt_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
};

}  // namespace eng
