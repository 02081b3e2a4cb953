// Sound effects through SDL_mixer: every effect on a free channel of its own, so a click never
// cuts off a spoken number; each file decoded once by the assets and kept. Without an audio
// device it logs one line and stays silent.
// [x] effects, any number at once  [x] stop of one file  [x] stop, pause and resume of all effects
// [x] pause and resume of music passed on  [x] a volume for each effect as it starts  [ ] playing music
// [ ] positional sound
#pragma once

#include <string>

#include "engine/sdl/mixer_opening.h"
#include "engine/sound.h"

namespace eng {

class SdlAssets;

class MixerSound : public SoundBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device. The assets decode and keep the sounds; they must outlive the
    // device, which this object closes. Made before the assets check their first sound, which
    // without a device they decode on a silent mixer that this one would then share.
    explicit MixerSound(SdlAssets& assets);
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    bool hasDevice() const { return mixer_.isOpen(); }

    void play(const std::string& file, float volume) override;
    void stop(const std::string& file) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void pauseMusic() override;
    void resumeMusic() override;

private:
    SdlAssets& assets_;
    MixerOpening mixer_;
    int channels_ = 0;
};

}  // namespace eng
