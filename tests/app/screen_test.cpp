// The screen skeleton's own helpers: the two steps of a pressed button and the distinct draw that
// the counting, spelling and memory screens share.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "app/screen.h"
#include "engine/sprite.h"
#include "harness/game.h"
#include "harness/probe_screen.h"

namespace {

using Probe = ProbeScreen;

struct PressRow {
    const char* name;
    Probe::Press press;
    float firstX, firstY;  // the scale after the first 0.2 s
    float lastX, lastY;    // the scale it ends at after 0.4 s
};

// Pressed with times 0.8 from a scale of 3 that none of the steps lands on.
const PressRow kPressRows[] = {
    {"dip shrinks, then restores the screen scale", Probe::Press::Dip, 1.6f, 0.4f, 2.0f, 0.5f},
    {"settle restores the screen scale, then shrinks", Probe::Press::Settle, 2.0f, 0.5f, 1.6f, 0.4f},
    {"pulse goes to the uniform scale times 0.8 and back", Probe::Press::Pulse, 1.0f, 1.0f, 1.25f, 1.25f},
};

TEST(Screen, PressScaleTakesTwoStepsOfAFifthOfASecond) {
    Game game;
    Probe probe;
    for (const PressRow& row : kPressRows) {
        SCOPED_TRACE(row.name);
        auto sprite = eng::Sprite::create("Btn_back.png");
        sprite->setScale(3.0f);
        eng::ActionPtr action = probe.pressScale(row.press, 0.8);
        EXPECT_FLOAT_EQ(action->duration(), 0.4f);
        action->start(sprite.get());
        EXPECT_LT(action->step(0.2f), 0.0f) << "still running after the first step";
        EXPECT_FLOAT_EQ(sprite->scaleX(), row.firstX);
        EXPECT_FLOAT_EQ(sprite->scaleY(), row.firstY);
        EXPECT_GE(action->step(0.2f), 0.0f) << "finished after the second step";
        EXPECT_FLOAT_EQ(sprite->scaleX(), row.lastX);
        EXPECT_FLOAT_EQ(sprite->scaleY(), row.lastY);
    }
}

struct DrawRow {
    const char* name;
    unsigned range;
    int count;
    std::vector<int> preset;          // [1..count]; a non-zero number marks its slot as kept
    std::vector<std::int64_t> draws;  // the queued random values, in draw order
    std::vector<int> numbers;         // [1..count] afterwards
    std::vector<int> freedEachPass;   // what afterPass sees in `freed`, pass by pass
};

const DrawRow kDrawRows[] = {
    {"a repeat is freed and drawn again in a second pass that draws for every slot",
     5,
     5,
     {0, 0, 0, 0, 0},
     {0, 0, 1, 2, 3, /* second pass */ 9, 4, 9, 9, 9},
     {1, 5, 2, 3, 4},
     {1, 0}},
    {"a kept slot keeps its number although a draw is made for it", 9, 3, {0, 3, 0}, {0, 5, 1}, {1, 3, 2}, {0}},
    {"a later free slot that meets a kept number is freed, never the kept one",
     9,
     3,
     {4, 0, 0},
     {8, 3, 6, /* second pass */ 8, 8, 0},
     {4, 9, 7},
     {1, 0}},
    {"two repeats in one pass are both freed and counted",
     4,
     4,
     {0, 0, 0, 0},
     {0, 0, 1, 1, /* second pass */ 9, 2, 9, 3},
     {1, 3, 2, 4},
     {2, 0}},
};

TEST(Screen, DrawDistinctKeepsSlotsAndDrawsInSlotOrder) {
    Game game;
    for (const DrawRow& row : kDrawRows) {
        SCOPED_TRACE(row.name);
        std::vector<int> numbers(row.count + 1, 0);
        bool taken[8] = {};
        for (int i = 1; i <= row.count; ++i) {
            numbers[i] = row.preset[i - 1];
            taken[i] = row.preset[i - 1] != 0;
        }
        for (std::int64_t v : row.draws) game.engine().random().queue(v);
        game.engine().random().queue(12345);  // must be left for the next draw
        int freed = -1;
        std::vector<int> freedEachPass;
        Probe::drawDistinct(numbers, std::span<bool>(taken, row.count + 1), row.count, row.range, freed,
                            [&] { freedEachPass.push_back(freed); });
        EXPECT_EQ(std::vector<int>(numbers.begin() + 1, numbers.end()), row.numbers);
        EXPECT_EQ(freedEachPass, row.freedEachPass);
        EXPECT_EQ(freed, 0);
        for (int i = 1; i <= row.count; ++i) EXPECT_TRUE(taken[i]) << "slot " << i;
        EXPECT_EQ(game.engine().random().queued(), 1u) << "one draw per slot and pass, no more";
        EXPECT_EQ(game.engine().random().randomU32(), 12345u);
    }
}

}  // namespace
