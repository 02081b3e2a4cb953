// The settings a grown-up can change, one row each: the grown-ups' corner shows a row per line
// here, settings.json keeps them under these names and the log names them by their titles, so a
// new setting is one more row.
#pragma once

#include "app/settings.h"

struct SettingRow {
    const char* title;                // as the corner shows it and the log names it
    const char* key;                  // the switch's name in settings.json
    bool Settings::*on;               // the switch
    const char* volumeKey = nullptr;  // the volume's name in settings.json; none without a volume
    int Settings::*volume = nullptr;  // 0..Settings::kFullVolume
};

inline constexpr SettingRow kSettingRows[] = {
    {"Sound effects", "soundEffects", &Settings::soundEffects, "effectsVolume", &Settings::effectsVolume},
    {"Voice", "voice", &Settings::voice, "voiceVolume", &Settings::voiceVolume},
    {"Calm balloons", "calmBalloons", &Settings::calmBalloons},
    {"Bigger touch areas", "biggerTouchAreas", &Settings::biggerTouchAreas},
    {"Read aloud", "readAloud", &Settings::readAloud},
    {"Remember where we were", "rememberPlace", &Settings::rememberPlace},
};
