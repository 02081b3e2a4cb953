// A test on one running game that counts the frames run since the screen under test was built,
// so that a check can be placed at an exact frame ("until(3 * kSecond)") however the test got
// there: taps, waits and plain frames all move the count.
#pragma once

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/node.h"
#include "harness/game.h"

class ScreenTest : public ::testing::Test {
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
    bool input() const { return game.engine().inputEnabled(); }

    Game game;
    int frame = 0;
};
