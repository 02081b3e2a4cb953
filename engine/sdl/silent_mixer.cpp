#include "engine/sdl/silent_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace eng {

namespace {

// Small, so that closing, which waits for one buffer, is quick. The format is the real device's
// (see MixerSound), which decoded sounds are converted to.
constexpr int kBufferFrames = 256;

}  // namespace

SilentMixer::SilentMixer() {
    // The driver is chosen for this opening only, over any SDL_AUDIODRIVER of the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        error_ = SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        error_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
}

SilentMixer::~SilentMixer() {
    if (!open_) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace eng
