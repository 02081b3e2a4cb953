// Where the engine's nodes learn the sizes of their images and texts and read particle
// descriptions. The SDL side implements it over real files; tests may give a fixed table.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/geometry.h"
#include "engine/particles.h"

namespace eng {

// The result of reading a file: a value, or what is wrong with it.
template <class T>
struct Loaded {
    std::optional<T> value;
    std::string error;  // "missing", "cannot decode: ...", ...
};

class Assets {
public:
    virtual ~Assets() = default;
    virtual Loaded<Size> imageSize(const std::string& file) = 0;
    virtual Loaded<Size> textSize(const std::string& font, float size, const std::string& text) = 0;
    virtual Loaded<ParticleDesc> particleDesc(const std::string& file) = 0;
    // Whether a sound effect can be played; the error says why not.
    virtual std::string soundError(const std::string& file) = 0;
    // After a scene has gone: decoded pictures of other files may be let go. What was learnt
    // about every file (its size, or what is wrong with it) is kept.
    virtual void keepOnlyImages(const std::set<std::string>&) {}
};

}  // namespace eng
