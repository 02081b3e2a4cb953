// SDL_mixer opened on SDL's "dummy" audio driver, which plays to nowhere. Without a real audio
// device (headless, or a machine without sound) sounds are still decoded exactly as for one, so a
// file that cannot be played is found there too.
// [x] decoding exactly as on a device  [ ] any output
#pragma once

#include <string>

namespace eng {

class SilentMixer {
public:
    // Opens the mixer; error() says why when it could not.
    SilentMixer();
    ~SilentMixer();
    SilentMixer(const SilentMixer&) = delete;
    SilentMixer& operator=(const SilentMixer&) = delete;

    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

private:
    bool open_ = false;
    std::string error_;
};

}  // namespace eng
