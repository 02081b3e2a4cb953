// What a grown-up can switch on or change in the grown-ups' corner. Every value starts at the
// game's own behaviour, so that a game whose settings nobody touched plays exactly as designed.
#pragma once

struct Settings {
    // Volumes go in whole steps from 0 (silent) to kFullVolume, the game's own loudness.
    static constexpr int kFullVolume = 4;

    bool soundEffects = true;  // every sound but speech
    int effectsVolume = kFullVolume;
    bool voice = true;  // the spoken numbers, titles and phrases
    int voiceVolume = kFullVolume;
    bool calmBalloons = false;      // slower balloons that wait for the child's answer
    bool biggerTouchAreas = false;  // hit areas of at least 80 x 80 design units
    bool readAloud = false;         // every screen says what to do and names what is handled
    bool rememberPlace = false;     // each child's place in every activity kept across runs

    bool operator==(const Settings&) const = default;
};
