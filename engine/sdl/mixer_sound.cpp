#include "engine/sdl/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/engine.h"
#include "engine/sdl/sdl_assets.h"

namespace eng {

namespace {

// When every channel is busy the mixer grows by this many rather than drop or cut a sound, up
// to a ceiling that only a fault could reach.
constexpr int kMoreChannels = 16;
constexpr int kMostChannels = 256;

void logLine(const std::string& text) {
    if (Engine::exists()) Engine::get().logLine("sound", text);
}

}  // namespace

MixerSound::MixerSound(SdlAssets& assets) : assets_(assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("no audio device, playing in silence: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("no audio device, playing in silence: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_ = Mix_AllocateChannels(kChannels);
}

MixerSound::~MixerSound() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::play(const std::string& file) {
    if (!open_) return;
    Mix_Chunk* chunk = assets_.sound(file);
    if (!chunk) return;  // the engine has already reported why
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 && channels_ < kMostChannels) {
        channels_ = Mix_AllocateChannels(channels_ + kMoreChannels);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) logLine("cannot play \"" + file + "\": " + Mix_GetError());
}

void MixerSound::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void MixerSound::pauseAll() {
    if (open_) Mix_Pause(-1);
}

void MixerSound::resumeAll() {
    if (open_) Mix_Resume(-1);
}

void MixerSound::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerSound::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

}  // namespace eng
