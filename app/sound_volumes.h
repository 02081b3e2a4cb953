// How loud each sound of the game plays under the grown-ups' settings: speech (the spoken
// numbers, the activities' titles and everything under "voice/") by "Voice", every other sound
// by "Sound effects". The engine asks at every play, so a change holds at once.
#pragma once

#include <string>

#include "app/settings.h"

// Whether the file is one of the game's spoken sounds.
bool isSpeech(const std::string& file);
// From 0 (off or at volume 0) to 1 (on at full volume).
float soundVolume(const Settings& values, const std::string& file);
