#include "engine/sdl/silent_mixer.h"

namespace eng {

namespace {

// Small, so that closing, which waits for one buffer, is quick. The format is the real device's
// (see MixerSound), which decoded sounds are converted to.
constexpr int kBufferFrames = 256;

}  // namespace

SilentMixer::SilentMixer() : mixer_(kBufferFrames, "dummy") {}

}  // namespace eng
