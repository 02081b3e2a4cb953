#include "engine/particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include <pugixml.hpp>

#include "engine/engine.h"

namespace eng {

namespace {

// Speeds, angles, gravity, spreads and sizes beyond this size are mistakes in the file; within it
// a particle's position and size stay finite however long it lives.
constexpr float kLargestMotion = 1e6f;

// Numbers of a text one after another, read as a C++ stream reads floats in the "C" locale, but
// without the streams (the browser's program would carry the whole locale machinery for them):
// white space, then a sign, digits with one decimal point and an exponent; the number is what
// strtof makes of exactly those characters, and a number too large for a float is a failure.
class NumberReader {
public:
    explicit NumberReader(const char* text) : at_(text) {}

    bool read(float& out) {
        while (*at_ == ' ' || (*at_ >= '\t' && *at_ <= '\r')) ++at_;
        std::string token;
        const auto digit = [this] { return *at_ >= '0' && *at_ <= '9'; };
        if (*at_ == '+' || *at_ == '-') token += *at_++;
        bool point = false, exponent = false, mantissa = false;
        for (; *at_; ++at_) {
            if (digit()) {
                mantissa = true;
            } else if (*at_ == '.' && !point && !exponent) {
                point = true;
            } else if ((*at_ == 'e' || *at_ == 'E') && !exponent && mantissa) {
                exponent = true;
                token += 'e';
                if (at_[1] == '+' || at_[1] == '-') ++at_;
                else continue;
            } else {
                break;
            }
            token += *at_;
        }
        atEnd_ = *at_ == '\0';
        char* end = nullptr;
        const float v = std::strtof(token.c_str(), &end);
        if (token.empty() || *end != '\0' || std::isinf(v)) return false;
        out = v;
        return true;
    }

    // Whether the last read came to the end of the text (a failed read there is no fault).
    bool atEnd() const { return atEnd_; }

private:
    const char* at_;
    bool atEnd_ = false;
};

// One or more "r g b" groups of numbers (finite: the reader reads no others), at most kMaxPalette.
bool readPalette(const pugi::xml_node& value, std::vector<std::array<float, 3>>& out) {
    NumberReader in(value.child_value());
    std::vector<float> numbers;
    for (float v; in.read(v);) {
        if (numbers.size() >= 3 * ParticleDesc::kMaxPalette) return false;
        numbers.push_back(v);
    }
    if (!in.atEnd() || numbers.empty() || numbers.size() % 3 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < numbers.size(); i += 3) out.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
    return true;
}

bool readColor(const pugi::xml_node& value, float out[4]) {
    NumberReader in(value.child_value());
    float c[4];
    for (float& v : c)
        if (!in.read(v)) return false;
    std::copy(c, c + 4, out);
    return true;
}
}  // namespace

std::optional<ParticleDesc> parseParticleDesc(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return std::nullopt;
    }
    ParticleDesc d;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is the node right after the key. If a key appears twice, the later value wins.
        const pugi::xml_node value = key.next_sibling();
        const std::string k = key.child_value();
        const std::string type = value.name();
        const float num = value.text().as_float();
        // An infinite or NaN number would stall the simulation; it counts as a bad value.
        bool ok = (type == "real" || type == "integer") && std::isfinite(num);
        // A speed, angle, gravity, spread or size, which has its bound besides.
        const auto motion = [&](float& field) {
            field = num;
            ok = ok && std::abs(num) <= kLargestMotion;
        };
        if (k == "maxParticles") d.maxParticles = std::clamp(value.text().as_int(), 0, 10000);
        else if (k == "duration") d.duration = num;
        else if (k == "emissionRate") d.emissionRate = num;
        else if (k == "lifespan") d.lifespan = num;
        else if (k == "lifespanVariance") d.lifespanVariance = num;
        else if (k == "speed") motion(d.speed);
        else if (k == "speedVariance") motion(d.speedVariance);
        else if (k == "angle") motion(d.angle);
        else if (k == "angleVariance") motion(d.angleVariance);
        else if (k == "gravityX") motion(d.gravity.x);
        else if (k == "gravityY") motion(d.gravity.y);
        else if (k == "positionVarianceX") motion(d.positionVariance.x);
        else if (k == "positionVarianceY") motion(d.positionVariance.y);
        else if (k == "startSize") motion(d.startSize);
        else if (k == "startSizeVariance") motion(d.startSizeVariance);
        else if (k == "endSize") motion(d.endSize);
        else if (k == "endSizeVariance") motion(d.endSizeVariance);
        else if (k == "startColor") ok = type == "string" && readColor(value, d.startColor);
        else if (k == "startColorVariance") ok = type == "string" && readColor(value, d.startColorVariance);
        else if (k == "endColor") ok = type == "string" && readColor(value, d.endColor);
        else if (k == "endColorVariance") ok = type == "string" && readColor(value, d.endColorVariance);
        else if (k == "palette") ok = type == "string" && readPalette(value, d.palette);
        else if (k == "spin") motion(d.spin);
        else if (k == "spinVariance") motion(d.spinVariance);
        else if (k == "textureFileName") {
            ok = type == "string";
            d.texture = value.child_value();
        } else if (k == "additive") {
            ok = type == "true" || type == "false";
            d.additive = type == "true";
        } else {
            ok = true;  // keys of later versions are passed over
        }
        if (!ok) {
            error = "bad value for key " + k;
            return std::nullopt;
        }
    }
    // emit divides by lifespan when no positive rate is given, so zero must not get through.
    if (d.lifespan <= 0) {
        error = "lifespan must be positive";
        return std::nullopt;
    }
    return d;
}

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto p = std::make_unique<ParticleSystem>();
    p->file_ = file;
    // The seed follows from the node id, so equal ids repeat the same sequence. minstd_rand turns
    // seed 0 into 1, so without the added 1 the ids 0 and 1 would share a sequence.
    p->rng_.seed(static_cast<unsigned>(p->id()) + 1u);
    Engine& e = Engine::get();
    Loaded<ParticleDesc> desc = e.assets().particleDesc(file);
    if (desc.value) {
        p->desc_ = *desc.value;
        p->valid_ = true;
        p->emitting_ = true;
        if (const std::string& texture = p->desc_.texture; !texture.empty()) {
            // The size is asked for only to report an unreadable picture; the effect stays valid
            // either way.
            const Loaded<Size> size = e.assets().imageSize(texture);
            if (!size.error.empty()) e.assetError(texture, size.error);
        }
    } else {
        e.assetError(file, desc.error);
    }
    return p;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::reset() {
    if (!particles_.empty()) lookChanged();
    particles_.clear();
    elapsed_ = 0;
    emitDebt_ = 0;
    // An effect without a valid description stays silent. The generator is not reseeded, so a
    // restart continues its sequence instead of repeating the first run.
    emitting_ = valid_;
}

float ParticleSystem::spread(float variance) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    return variance * u(rng_);
}

void ParticleSystem::emitOne() {
    const ParticleDesc& d = desc_;
    Particle p{};
    p.pos = {spread(d.positionVariance.x), spread(d.positionVariance.y)};
    // Each spread draws from the generator, so reordering these steps changes the effect a given
    // seed produces. An angle of 90 gives a velocity of about (0, speed).
    const float angle = (d.angle + spread(d.angleVariance)) * std::numbers::pi_v<float> / 180.0f;
    const float speed = d.speed + spread(d.speedVariance);
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    // A variance larger than the lifespan could give zero or less; the floor keeps every life
    // positive.
    p.life = std::max(0.01f, d.lifespan + spread(d.lifespanVariance));
    p.size0 = std::max(0.0f, d.startSize + spread(d.startSizeVariance));
    // A negative endSize copies the size just drawn, variance included: a start of 10 varied to 12
    // also ends at 12, and endSizeVariance is not used.
    p.size1 = d.endSize < 0 ? p.size0 : std::max(0.0f, d.endSize + spread(d.endSizeVariance));
    float start[4], end[4];
    std::copy(d.startColor, d.startColor + 4, start);
    std::copy(d.endColor, d.endColor + 4, end);
    if (!d.palette.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, d.palette.size() - 1);
        const std::array<float, 3>& colour = d.palette[pick(rng_)];
        // Only red, green and blue are replaced; alpha still comes from the start and end colours.
        std::copy(colour.begin(), colour.end(), start);
        std::copy(colour.begin(), colour.end(), end);
    }
    for (int i = 0; i < 4; ++i) {
        p.c0[i] = std::clamp(start[i] + spread(d.startColorVariance[i]), 0.0f, 1.0f);
        p.c1[i] = std::clamp(end[i] + spread(d.endColorVariance[i]), 0.0f, 1.0f);
    }
    // Drawn only when it varies, so that a description without spin keeps its sequence.
    p.spin = d.spinVariance != 0 ? d.spin + spread(d.spinVariance) : d.spin;
    particles_.push_back(p);
}

void ParticleSystem::stepSimulation(float dt) {
    if (!valid_) return;
    const bool shownBefore = !particles_.empty();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position uses it: from rest, gravity -100 and dt 0.1 give
        // velocity -10 and a move of -1 in the same step.
        p.vel = p.vel + desc_.gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.rotation = std::fmod(p.rotation + p.spin * dt, 360.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_) emit(dt);
    // Particles on screen move every step; an effect with none out before or after shows nothing new.
    if (shownBefore || !particles_.empty()) lookChanged();
}

void ParticleSystem::emit(float dt) {
    const float rate = desc_.emissionRate > 0 ? desc_.emissionRate : desc_.maxParticles / desc_.lifespan;
    // The fraction carries over. At 100 a second and dt 0.016 the debt is 1.6: one particle comes
    // out, 0.6 stays, and the next step owes 2.2.
    emitDebt_ += rate * dt;
    // The whole particles owed this frame, as many as there is room for; the rest is dropped.
    // Counted at once, so that an enormous rate cannot keep the frame busy.
    const float owed = std::floor(emitDebt_);
    // An overflowed debt restarts at 0, since infinity minus infinity would leave NaN in it for
    // good.
    emitDebt_ = std::isfinite(owed) ? emitDebt_ - owed : 0;
    const int room = std::max(0, desc_.maxParticles - static_cast<int>(particles_.size()));
    // Compared as floats first, because casting a value beyond the range of int is undefined.
    const int count = owed < static_cast<float>(room) ? static_cast<int>(owed) : room;
    for (int i = 0; i < count; ++i) emitOne();
    elapsed_ += dt;
    // Tested after emitting, so a duration of 0 still gets one step of emission; a negative one
    // sets no end.
    if (desc_.duration >= 0 && elapsed_ >= desc_.duration) emitting_ = false;
}

}  // namespace eng
