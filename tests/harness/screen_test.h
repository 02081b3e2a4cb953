// Fixtures on one running game: a plain one, and one that counts the frames run since the
// screen under test was built, so that a check can be placed at an exact frame
// ("until(3 * kSecond)") however the test got there: taps, waits and plain frames all move the
// count.
#pragma once

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/node.h"
#include "harness/game.h"

// A test on one running game, booted on the title screen.
class GameTest : public ::testing::Test {
protected:
    bool input() const { return game.engine().inputEnabled(); }

    Game game;
};

// A test that counts frames from the screen it opened.
class ScreenTest : public GameTest {
protected:
    // Frames of 1/60 s in a second of game time.
    static constexpr int kSecond = 60;

    // Opens a fresh S at once; its first frame runs and is counted.
    template <class S>
    S* openCounted() {
        S* screen = game.open<S>();
        frame = 1;
        return screen;
    }
    // Runs frames until `target` frames have run since the screen was built.
    void until(int target);
    void frames(int n);
    // A tap runs two frames: the touch ends in the second.
    void tap(eng::Vec2 p);
    void tapNode(const eng::Node* node);
    // The back key and its frame.
    void back();

    int frame = 0;
};
