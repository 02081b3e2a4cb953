// Keeps the sound libraries under SDL from writing on standard error: on a machine without a sound
// card ALSA prints a line for each step that fails before SDL gives up on it, and the game says
// that in its own one line.
// [x] ALSA  [ ] other audio back ends (PulseAudio's client writes nothing there)
#pragma once

namespace eng {

// Once before SDL's audio opens; later calls change nothing. Nothing to do where there is no ALSA.
void quietAudioLibraries();

}  // namespace eng
