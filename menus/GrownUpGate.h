// The grown-up's gate in front of the store link: a panel over the title screen that asks, in
// written words, for three digits to be tapped in order on its keypad. A grown-up passes it in
// a few seconds; a child who cannot read yet does not by chance. A wrong digit, a tap outside
// the panel, the back key or ten seconds without passing close it, and the owner is told how.
#pragma once

#include <functional>
#include <memory>

#include "app/button.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

class GrownUpGate : public eng::Node {
public:
    enum class Outcome { Passed, Failed, Dismissed, TimedOut };
    using Closed = std::function<void(Outcome)>;

    static constexpr int kDigits = 3;
    static constexpr float kTimeout = 10;  // seconds from opening to closing unpassed

    // A gate drawn at the screen's scale factors (sx, sy) over a parent that covers the window at
    // the origin; its digits are drawn from the game's random numbers. `closed` hears the outcome
    // once, just before the gate leaves its parent.
    static std::unique_ptr<GrownUpGate> create(float sx, float sy, Closed closed);

    // A lifted touch at `location` in the parent's coordinates: a key press, or outside the panel.
    void touchEnded(eng::Vec2 location);
    // The back key: the gate closes and the child stays.
    void dismiss() { close(Outcome::Dismissed); }

    // The name of an outcome, as the debug log writes it.
    static const char* name(Outcome outcome);

    int digits[kDigits] = {};  // asked for, in order; all different
    int entered = 0;           // digits tapped right so far
    eng::Sprite* shade = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* keys[10] = {};  // keys[d] shows digit d
    eng::Label* question = nullptr;
    eng::Label* progress = nullptr;

private:
    void build(float sx, float sy);
    void close(Outcome outcome);
    void showProgress();
    // Digit `d` tapped: the next one asked for, or the gate fails.
    void keyPressed(int d);
    Button keyButtons_[10];  // keyButtons_[d] over keys[d]; a touch presses at most one
    Closed closed_;
    bool done_ = false;
};
