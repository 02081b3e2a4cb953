// Where the engine's nodes learn the sizes of their images and texts and read particle
// descriptions. The SDL side implements it over real files; tests may give a fixed table.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/geometry.h"
#include "engine/particles.h"

namespace eng {

// The result of reading a file: a value, what is wrong with the file, or both when something
// usable came of a faulty file (a font standing in for it, a picture decoded part of the way).
template <class T>
struct Loaded {
    std::optional<T> value;
    std::string error;  // "missing", "cannot decode: ...", ...; "" when nothing is wrong
};

// The file a font name stands for: blanks around the name ("BradBunR.ttf ") are not part of it.
inline std::string fontFile(const std::string& name) {
    const char* blanks = " \t\r\n";
    const auto first = name.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

class Assets {
public:
    virtual ~Assets() = default;
    virtual Loaded<Size> imageSize(const std::string& file) = 0;
    // The font's error is about the file fontFile(font).
    virtual Loaded<Size> textSize(const std::string& font, float size, const std::string& text) = 0;
    virtual Loaded<ParticleDesc> particleDesc(const std::string& file) = 0;
    // Whether a sound effect can be played; the error says why not.
    virtual std::string soundError(const std::string& file) = 0;
    // How long a sound that can be played lasts, in seconds; 0 when that is not known.
    virtual double soundSeconds(const std::string&) { return 0; }
    // After a scene has gone: decoded pictures of other files may be let go. What was learnt
    // about every file (its size, or what is wrong with it) is kept.
    virtual void keepOnlyImages(const std::set<std::string>&) {}
    // After a scene has gone: decoded sounds that are not playing may be let go, to be decoded
    // again when asked for; a sound that cannot be used stays known with its error.
    virtual void releaseIdleSounds() {}
};

}  // namespace eng
