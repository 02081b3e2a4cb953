// The ordering exercise: the numbers and mixed orders of a question, the graded fruit row, a tile
// fitting exactly one slot, the wrong drop that pulses the fruit of the tile's own index, placed
// tiles that stay put, and the next question half a second after the fourth placement.
#include "numbers/Arrangement_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Vec2;

namespace {

// Index k holds the resting place of tile k. Entry 0 is unused, so the same 1 to 4 index serves
// this table and the view's own arrays.
const Vec2 kStart[5] = {{}, {210, 96}, {413, 96}, {614, 96}, {816, 96}};

// A test calls openWith before anything else, because view is null until then and the helpers
// below read through it.
class Ordering : public GameTest {
protected:
    // Opens on fruit `fruit` and lets the tiles of (base, order) come in.
    void openWith(int fruit, int base, int order) {
        // The order of the queue matters: the fruit is drawn when the screen opens, the base and
        // the order only when the tiles come in half a second later.
        game.queueRandom({fruit});
        game.queueRandom({base});
        game.queueRandom({order});
        view = game.open<Arrangement_view>();
        ASSERT_NE(view, nullptr);
        // Half a second before slots and tiles appear, plus 0.3 s for them to grow to full size.
        game.wait(0.8);
        // Drops the events of the opening, so the next takeEvents holds only what the test itself
        // caused.
        game.takeEvents();
    }
    // The press lands on the tile's present centre, so a tile already placed is pressed on its
    // slot and not at its start.
    void dragTile(int k, Vec2 to) {
        const Vec2 from = centre(view->numberTiles[k]);
        game.down(from.x, from.y);
        game.move(to.x, to.y);
        game.up(to.x, to.y);
    }
    // The tile that carries `number`.
    int tileOf(int number) const {
        for (int k = 1; k <= 4; ++k)
            if (view->numberTiles[k]->tag() == number) return k;
        // 0 means that no tile carries the number. Callers ask only for base to base + 3, so it
        // never serves as an index.
        return 0;
    }
    Arrangement_view* view = nullptr;
};

TEST(OrderingQuestion, TilesShowConsecutiveNumbersInTheDrawnOrder) {
    struct Case {
        int base, order;
        int tiles[5];
    };
    // Each order is a fixed pattern added to the base: order 1 adds 3, 0, 2, 1, order 2 adds 0, 2,
    // 1, 3 and order 3 adds 2, 1, 0, 3. Base 6 with order 1 thus gives 9, 6, 8, 7.
    const Case cases[] = {
        {1, 1, {0, 4, 1, 3, 2}}, {1, 2, {0, 1, 3, 2, 4}}, {1, 3, {0, 3, 2, 1, 4}}, {6, 1, {0, 9, 6, 8, 7}},
        {6, 2, {0, 6, 8, 7, 9}}, {6, 3, {0, 8, 7, 6, 9}}, {4, 2, {0, 4, 6, 5, 7}},
    };
    for (const Case& c : cases) {
        Game game;
        // The fruit isn't checked here, but its draw comes first and would otherwise use up the
        // base.
        game.queueRandom({17});
        game.queueRandom({c.base});
        game.queueRandom({c.order});
        auto* view = game.open<Arrangement_view>();
        ASSERT_NE(view, nullptr);
        game.wait(0.8);
        EXPECT_EQ(view->baseNumber, c.base);
        EXPECT_EQ(view->tileOrder, c.order);
        for (int k = 1; k <= 4; ++k) {
            // Slots ascend whatever the tile order: base 6 expects 6, 7, 8, 9.
            EXPECT_EQ(view->expectedNumbers[k], c.base + k - 1);
            EXPECT_EQ(view->numberTiles[k]->tag(), c.tiles[k])
                << "base " << c.base << " order " << c.order << " tile " << k;
            EXPECT_EQ(view->numberTiles[k]->file(), "level3_" + std::to_string(c.tiles[k]) + ".png");
            EXPECT_EQ(view->numberTiles[k]->opacity(), 255);
            EXPECT_EQ(view->numberTiles[k]->position(), kStart[k]);
        }
    }
}

TEST(OrderingQuestion, FruitsGrowInGradedThenSlotsAndTilesHalfASecondLater) {
    Game game;
    game.queueRandom({23});
    game.queueRandom({2});
    game.queueRandom({1});
    auto* view = game.open<Arrangement_view>();  // init ran in the frame before this one
    ASSERT_NE(view, nullptr);
    const float avg = view->scalefactoravg;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->fruitGroups[k]->file(), "level2_obj_23.png");
        EXPECT_EQ(view->answerSlots[k]->scaleX(), 0.0f);
        EXPECT_EQ(view->numberTiles[k]->scaleX(), 0.0f);
    }
    game.wait(0.3);
    // Fruit k grows to 0.8 + 0.1k of the average scale. The product is formed in double and then
    // narrowed, since the comparison is exact.
    const double growth[5] = {0, 0.9, 1.0, 1.1, 1.2};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->fruitGroups[k]->scaleX(), static_cast<float>(growth[k] * avg)) << "fruit " << k;
        EXPECT_EQ(view->answerSlots[k]->scaleX(), 0.0f) << "slots wait half a second";
    }
    // Still unset: the base isn't drawn together with the fruit.
    EXPECT_EQ(view->baseNumber, 0);
    game.wait(0.5);
    EXPECT_EQ(view->baseNumber, 2);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->answerSlots[k]->scaleX(), avg);
        EXPECT_EQ(view->numberTiles[k]->scaleY(), avg);
    }
}

TEST_F(Ordering, TileFitsExactlyOneSlot) {
    openWith(5, 3, 1);
    for (int k = 1; k <= 4; ++k) {
        for (int slot = 1; slot <= 4; ++slot) {
            const bool fits = view->numberTiles[k]->tag() == view->expectedNumbers[slot];
            // A fitting drop would place the tile, and a placed tile can't be dragged to the
            // remaining slots. This leaves twelve wrong drops.
            if (fits) continue;  // placed last, below
            dragTile(k, centre(view->answerSlots[slot]));
            EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}))
                << "tile " << k << " on slot " << slot;
            EXPECT_EQ(view->numberTiles[k]->position(), kStart[k]);
            EXPECT_EQ(view->numberTiles[k]->opacity(), 255);
            EXPECT_EQ(view->numberTiles[k]->localZOrder(), 1);
        }
    }
    EXPECT_EQ(view->placedCount, 0);
    game.wait(0.5);
    // Stops at three tiles, because a fourth placement would set placedCount back to 0 and deal a
    // new question.
    for (int number = 3; number <= 5; ++number) {
        const int k = tileOf(number);
        const int slot = number - 3 + 1;
        dragTile(k, centre(view->answerSlots[slot]));
        EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3"})) << "number " << number;
        EXPECT_EQ(view->numberTiles[k]->position(), view->answerSlots[slot]->position());
        // Opacity 252 instead of 255 is what tells a placed tile from a free one.
        EXPECT_EQ(view->numberTiles[k]->opacity(), 252);
        EXPECT_EQ(view->numberTiles[k]->localZOrder(), 1);
        EXPECT_EQ(view->placedCount, slot);
        EXPECT_EQ(view->selectedTile, 0);
    }
}

TEST_F(Ordering, TileTouchingTwoSlotsGoesToTheOneOfItsNumber) {
    openWith(5, 2, 2);  // tiles 2, 4, 3, 5; slots 2, 3, 4, 5
    const eng::Rect s1 = view->answerSlots[1]->boundingBox(), s2 = view->answerSlots[2]->boundingBox();
    // A tile dropped here is centred in the gap, so it reaches both slots if it is at least as
    // wide as the gap.
    const Vec2 between{(s1.maxX + s2.minX) / 2, s1.center().y};
    // Taking both sides shows that the number decides, not which slot is looked at first.
    for (const int number : {3, 2}) {  // the slot on the right, then the one on the left
        const int k = tileOf(number);
        const float half = view->numberTiles[k]->boundingBox().width() / 2;
        ASSERT_GE(half * 2, s2.minX - s1.maxX) << "the pack's tile must be able to span the gap between slots";
        dragTile(k, between);
        EXPECT_EQ(view->numberTiles[k]->opacity(), 252) << "number " << number;
        EXPECT_EQ(view->numberTiles[k]->position(), view->answerSlots[number - 1]->position());
    }
    EXPECT_EQ(view->placedCount, 2);
}

TEST_F(Ordering, WrongDropPulsesTheFruitOfTheTilesOwnIndex) {
    openWith(9, 4, 3);  // tiles 6, 5, 4, 7
    const float avg = view->scalefactoravg;
    // Tile 1 carries 6, which belongs on slot 3, and is dropped on slot 4. Only fruit 1 may pulse,
    // so neither the slot hit nor the right slot picks the fruit.
    dragTile(1, centre(view->answerSlots[4]));  // 6 on the slot of 7
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    EXPECT_EQ(view->numberTiles[1]->position(), kStart[1]) << "back at once, not flying";
    EXPECT_EQ(view->fruitGroups[1]->numberOfRunningActions(), 1);
    EXPECT_EQ(view->fruitGroups[4]->numberOfRunningActions(), 0);
    game.wait(0.4);
    // Fruit 1 stood at 0.9 of the average scale and ends at the full average, while fruit 4 keeps
    // its 1.2.
    EXPECT_EQ(view->fruitGroups[1]->scaleX(), avg) << "the graded size is lost";
    EXPECT_EQ(view->fruitGroups[4]->scaleX(), static_cast<float>(1.2 * avg));

    // A tile only tapped where it stands is a wrong drop too.
    const Vec2 p = centre(view->numberTiles[3]);
    game.tap(p.x, p.y);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    EXPECT_EQ(view->fruitGroups[3]->numberOfRunningActions(), 1);
}

TEST_F(Ordering, PlacedTileCannotBePickedAgain) {
    openWith(9, 1, 1);  // tiles 4, 1, 3, 2
    dragTile(2, centre(view->answerSlots[1]));
    ASSERT_EQ(view->numberTiles[2]->opacity(), 252);
    game.takeEvents();
    const Vec2 placed = view->numberTiles[2]->position();
    // The tile carries 1 and slot 3 expects 3. Had the press been taken, there would be a click
    // and a buzzer and the tile would jump back to its start.
    dragTile(2, centre(view->answerSlots[3]));
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_EQ(view->numberTiles[2]->position(), placed);
    EXPECT_EQ(view->placedCount, 1);
}

TEST_F(Ordering, FourthPlacementDealsTheNextQuestionHalfASecondLater) {
    openWith(9, 5, 2);
    for (int number = 5; number <= 7; ++number) dragTile(tileOf(number), centre(view->answerSlots[number - 4]));
    game.takeEvents();
    // Queued before the last drop, so the draws are ready when the next question is dealt.
    game.queueRandom({30});
    game.queueRandom({1});
    game.queueRandom({3});
    const int last = tileOf(8);
    const Vec2 from = centre(view->numberTiles[last]), to = centre(view->answerSlots[4]);
    game.down(from.x, from.y);
    game.move(to.x, to.y);
    EXPECT_EQ(view->numberTiles[last]->localZOrder(), 20) << "a dragged tile is on top";
    game.up(to.x, to.y);
    // The first three placements only click; the fourth adds the sound for a finished row.
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
    // The count is cleared with the placement itself, half a second before the new question
    // appears.
    EXPECT_EQ(view->placedCount, 0);
    EXPECT_TRUE(game.engine().inputEnabled()) << "the screen never turns input off";

    // At 60 frames a second the half second is 30 frames: nothing changes in the 29th, the new
    // fruit is there in the 30th.
    game.frames(29);
    EXPECT_EQ(view->fruitKind, 9);
    game.frames(1);
    EXPECT_EQ(view->fruitKind, 30);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(view->numberTiles[k]->scaleX(), 0.0f);
        EXPECT_EQ(view->answerSlots[k]->scaleX(), 0.0f);
        EXPECT_EQ(view->fruitGroups[k]->file(), "level2_obj_30.png");
    }
    // Long enough for the base and order to be drawn, but not for the tiles to finish growing, so
    // their scale isn't checked.
    game.wait(0.5);
    EXPECT_EQ(view->baseNumber, 1);
    EXPECT_EQ(view->tileOrder, 3);
    for (int k = 1; k <= 4; ++k) {
        // Back from 252, so the tiles count as free again.
        EXPECT_EQ(view->numberTiles[k]->opacity(), 255);
        EXPECT_EQ(view->numberTiles[k]->position(), kStart[k]);
    }
}

}  // namespace
