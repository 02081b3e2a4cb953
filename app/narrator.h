// Read aloud, the grown-ups' setting for a child who cannot read yet: a screen says what to do
// once its fade is over, names what the child handles and praises a right answer, in one voice
// that never talks over itself (a new line stops the one playing), and a speaker button says the
// instruction again. A screen only says which line; with the setting off the narrator does
// nothing at all: no sound, no node, no scheduled call, no random number.
#pragma once

#include <string>
#include <vector>

#include "app/button.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/sprite.h"

class Screen;

class Narrator {
public:
    // Sound files said one after another.
    using Line = std::vector<std::string>;

    // A screen opened through a fade speaks once it is over: the fade's 0.5 s run from the
    // frame after the screen is made.
    static constexpr float kAfterFade = 0.5f + eng::Engine::kFrameInterval;
    // The speaker button's place on every screen, on the design grid: by the top right corner,
    // which no screen's control reaches, below the strip where a browser page without bars
    // puts its fullscreen control.
    static constexpr eng::Vec2 kTopRight{968, 660};
    // The engine's channel of the voice: one line at a time.
    static constexpr const char* kChannel = "voice";

    explicit Narrator(Screen& screen) : screen_(screen) {}
    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

    static bool on();

    // The screen's instruction: said `after` seconds from now and again at every press of the
    // speaker button, which appears at `speaker` on the design grid.
    void instruct(Line line, eng::Vec2 speaker, float after = kAfterFade);
    // The instruction of a screen that has just said it itself, with its own sound: kept for
    // the speaker button; the narrator's lines wait until it is over.
    void keepInstruction(Line line, eng::Vec2 speaker);
    // Names what the child handles, `after` seconds from now or once the screen's own words are
    // over, whichever is later.
    void say(Line line, float after = 0);
    // Praise for a right answer: one of a few lines, drawn from the game's random numbers, said
    // once both the screen's own sound `effect` (which starts `later` seconds from now) and the
    // line playing are over, with `first` before it. The seconds from now to its end; 0 when off.
    float praise(const std::string& effect, float later = 0, Line first = {});
    // When `location` (in the screen's coordinates) presses the speaker button: the instruction
    // again, and true.
    bool pressSpeaker(eng::Vec2 location);
    // While a panel of the screen lies over it (the grown-up's gate and corner over the title),
    // the speaker button is hidden and cannot be pressed.
    void coverSpeaker(bool covered);

private:
    static double lengthOf(const Line& line);
    void showSpeaker(eng::Vec2 at);
    void speak(const Line& line, std::size_t part, unsigned turn);

    Screen& screen_;
    Line instruction_;
    Button speaker_;
    eng::Sprite* speakerButton_ = nullptr;
    bool covered_ = false;
    bool hasSpeaker_ = false;
    // Counts the lines asked for: a later line cuts the rest of an earlier one.
    unsigned turn_ = 0;
    // The game time at which the line playing ends, and the screen's own words.
    double speakingUntil_ = 0;
    double ownWordsUntil_ = 0;
};
