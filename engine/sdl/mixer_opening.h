// SDL's audio and SDL_mixer opened together at the format every sound is decoded to, and closed
// again in the reverse order when this goes; the real device and the silent mixer both open so.
// [x] any audio driver  [x] buffer size per use  [ ] other formats or channel counts
#pragma once

#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl/quiet_audio.h"

namespace eng {

class MixerOpening {
public:
    // Opens with buffers of `bufferFrames` frames, on `driver` for this opening only (over any
    // SDL_AUDIODRIVER of the environment), or without one on SDL's choice. error() says why it
    // could not open.
    explicit MixerOpening(int bufferFrames, const char* driver = nullptr) {
        quietAudioLibraries();
        if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (started != 0) {
            error_ = SDL_GetError();
            return;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
            error_ = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        open_ = true;
    }
    ~MixerOpening() {
        if (!open_) return;
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerOpening(const MixerOpening&) = delete;
    MixerOpening& operator=(const MixerOpening&) = delete;

    bool isOpen() const { return open_; }
    const std::string& error() const { return error_; }

private:
    bool open_ = false;
    std::string error_;
};

}  // namespace eng
