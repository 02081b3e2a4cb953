// The sound facade: effects by file name, each at a volume the game decides, stop one file or
// all, pause / resume all, music pause / resume. Every call is recorded as an event; a backend,
// where there is one, makes it heard.
#pragma once

#include <memory>
#include <string>

namespace eng {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // `volume` from 0 (silent, never asked for) to 1, the sound as recorded.
    virtual void play(const std::string& file, float volume) = 0;
    // Stops every effect of that file that is playing now.
    virtual void stop(const std::string& file) = 0;
    virtual void stopAll() = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
};

}  // namespace eng
