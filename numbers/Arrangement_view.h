// The ordering exercise: four pictures of one fruit growing from left to right, a slot under
// each, and four number tiles with consecutive numbers in a mixed order to drag into the slots.
#pragma once

#include "engine/sprite.h"
#include "numbers/NumberExercise.h"

class Arrangement_view : public NumberExercise {
public:
    std::string className() const override { return "Arrangement_view"; }

    static constexpr int kTilePlaced = 252;  // the opacity of a tile placed in its slot

    eng::Sprite* levelTitle = nullptr;
    eng::Sprite* answerSlots[5] = {};  // [1..4], the drop areas
    // [1..4]; the tag is the tile's number; opacity kOpaque free, kTilePlaced placed.
    eng::Sprite* numberTiles[5] = {};
    eng::Sprite* fruitGroups[5] = {};  // [1..4], one above each slot
    int fruitKind = 0;                 // 1..35
    int baseNumber = 0;                // 1..6, the smallest number of the question
    int expectedNumbers[5] = {};       // [1..4]: the number slot k accepts, baseNumber + k - 1
    int tileOrder = 0;                 // 1..3, which mixed order the tiles show
    int selectedTile = 0;              // 0 none, else 1..4
    int placedCount = 0;

    void fruits_items_show();
    void fruits_items_Reset();
    void number_items_show();

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchMoved(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;

private:
    // Where tile k waits before it is placed, scaled.
    eng::Vec2 tileStartPoint(int k) const;
};
