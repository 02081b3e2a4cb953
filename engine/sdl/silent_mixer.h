// SDL_mixer opened on SDL's "dummy" audio driver, which plays to nowhere. Without a real audio
// device (headless, or a machine without sound) sounds are still decoded exactly as for one, so a
// file that cannot be played is found there too.
// [x] decoding exactly as on a device  [ ] any output
#pragma once

#include <string>

#include "engine/sdl/mixer_opening.h"

namespace eng {

class SilentMixer {
public:
    // Opens the mixer; error() says why when it could not.
    SilentMixer();

    bool isOpen() const { return mixer_.isOpen(); }
    const std::string& error() const { return mixer_.error(); }

private:
    MixerOpening mixer_;
};

}  // namespace eng
