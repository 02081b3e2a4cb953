// The letter menu of word tracing: the capital letters A to Z, eight to a page on four pages,
// with next and previous buttons. A letter is written to whichABC_Choose and opens the tracing
// play area half a second later.
#pragma once

#include <string>

#include "app/screen.h"
#include "engine/label.h"
#include "engine/sprite.h"

class Level_screenTraceWords : public Screen {
public:
    std::string className() const override { return "Level_screenTraceWords"; }

    static constexpr int kUsableOpacity = 253;  // page buttons at or above it take a press

    eng::Sprite* background = nullptr;
    std::string letterTexts[30];        // [1..26]: "A" to "Z"
    eng::Vec2 letterPositions[30];      // [1..26], scaled
    eng::Label* letterLabels[30] = {};  // [1..26]
    int letterPage = 0;                 // 0..3
    eng::Sprite* nextButton = nullptr;  // usable at kUsableOpacity or more
    eng::Sprite* prevButton = nullptr;
    eng::Sprite* backButton = nullptr;

    void abc_word_changeOnNextPrev();
    void redirectToPlayarea();
    void touch_on() { setInputSwitch(true); }
    void touch_off() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // The 26 letters, the first page in place and the others off the screen.
    void addLetters();
    // The page the child left and the letter chosen last, when they are remembered.
    void openRememberedPlace();
    // The page shown now and `letter` (0: the one kept before) are kept for the next time.
    void keepPlace(int letter);

    Button pageButtons_[3];  // next, previous, back; a touch presses at most one
    Button letters_[26];     // A..Z in order
};
