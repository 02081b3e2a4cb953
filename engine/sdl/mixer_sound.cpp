#include "engine/sdl/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/engine.h"
#include "engine/sdl/sdl_assets.h"

namespace eng {

namespace {

// When every channel is busy the mixer grows by this many rather than drop or cut a sound, up
// to a ceiling that only a fault could reach.
constexpr int kMoreChannels = 16;
constexpr int kMostChannels = 256;
constexpr int kBufferFrames = 1024;

void logLine(const std::string& text) {
    if (Engine::exists()) Engine::get().logLine("sound", text);
}

}  // namespace

MixerSound::MixerSound(SdlAssets& assets) : assets_(assets), mixer_(kBufferFrames) {
    if (!mixer_.isOpen()) {
        logLine("no audio device, playing in silence: " + mixer_.error());
        return;
    }
    channels_ = Mix_AllocateChannels(kChannels);
}

// Every effect stops before the device closes.
MixerSound::~MixerSound() {
    if (mixer_.isOpen()) Mix_HaltChannel(-1);
}

void MixerSound::play(const std::string& file, float volume) {
    if (!mixer_.isOpen()) return;
    Mix_Chunk* chunk = assets_.sound(file);
    if (!chunk) return;  // the engine has already reported why
    // The channel's volume is set before the sound starts on it, so that none of it is heard
    // at the volume of the sound that played there before.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channels_ < kMostChannels) {
        channels_ = Mix_AllocateChannels(channels_ + kMoreChannels);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        channel = Mix_PlayChannel(channel, chunk, 0);
    }
    if (channel < 0) logLine("cannot play \"" + file + "\": " + Mix_GetError());
}

void MixerSound::stop(const std::string& file) {
    if (!mixer_.isOpen()) return;
    const Mix_Chunk* chunk = assets_.sound(file);
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c)
        if (chunk && Mix_Playing(c) && Mix_GetChunk(c) == chunk) Mix_HaltChannel(c);
}

void MixerSound::stopAll() {
    if (mixer_.isOpen()) Mix_HaltChannel(-1);
}

void MixerSound::pauseAll() {
    if (mixer_.isOpen()) Mix_Pause(-1);
}

void MixerSound::resumeAll() {
    if (mixer_.isOpen()) Mix_Resume(-1);
}

void MixerSound::pauseMusic() {
    if (mixer_.isOpen()) Mix_PauseMusic();
}

void MixerSound::resumeMusic() {
    if (mixer_.isOpen()) Mix_ResumeMusic();
}

}  // namespace eng
