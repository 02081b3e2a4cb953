/*
 * Passes each step to the game and adds the frames it runs to the count, which stays right only if
 * tests use these wrappers.
 */
#include "harness/screen_test.h"

void ScreenTest::until(int target) {
    // The count cannot go back: an earlier target fails before any frame runs.
    ASSERT_GE(target, frame);
    game.frames(target - frame);
    frame = target;
}

void ScreenTest::frames(int n) {
    game.frames(n);
    frame += n;
}

void ScreenTest::tap(eng::Vec2 p) {
    game.tap(p.x, p.y);
    frame += 2;
}

void ScreenTest::tapNode(const eng::Node* node) {
    game.tapNode(node);
    frame += 2;
}

void ScreenTest::back() {
    game.back();
    frame += 1;
}
