#include "engine/sdl/quiet_audio.h"

#ifdef ORVIKIT_ALSA
#include <alsa/asoundlib.h>
#endif

namespace eng {

#ifdef ORVIKIT_ALSA
namespace {

// ALSA's error handler: the line is dropped; what matters reaches the game through SDL's error.
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}

}  // namespace
#endif

void quietAudioLibraries() {
#ifdef ORVIKIT_ALSA
    snd_lib_error_set_handler(dropAlsaLine);
#endif
}

}  // namespace eng
