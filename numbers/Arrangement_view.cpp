#include "numbers/Arrangement_view.h"

#include "app/progress.h"
#include "engine/action.h"

using namespace eng;

namespace {
// The slots in a row across the middle; the 10 below them is in screen units, not scaled.
constexpr float kSlotX[5] = {0, 171, 392, 615, 838};
// The tiles wait on the answer row under the slots, the fruits stand in a row above them.
constexpr float kFruitX[5] = {0, 172, 380, 600, 830};
// The same fruit four times, growing from left to right.
constexpr double kGrowth[5] = {0, 0.9, 1.0, 1.1, 1.2};
// What each tile adds to baseNumber, by tileOrder: three mixed orders of four consecutive numbers.
constexpr int kOffsets[4][5] = {{}, {0, 3, 0, 2, 1}, {0, 0, 2, 1, 3}, {0, 2, 1, 0, 3}};
}  // namespace

bool Arrangement_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_7.mp3");
    addBackground();
    addTitleBoard();

    for (int k = 1; k <= 4; ++k) {
        answerSlots[k] = addChild(Sprite::create("level2_num_btn.png"), 0);
        answerSlots[k]->setPosition(kSlotX[k] * scalefactorx, 275 * scalefactory - 10);
        answerSlots[k]->setScale(scalefactorx, scalefactory);
    }
    // The first question sets the numbers and pictures.
    for (int k = 1; k <= 4; ++k) {
        numberTiles[k] = addChild(Sprite::create("level3_1.png"), 0);
        numberTiles[k]->setPosition(tileStartPoint(k));
        numberTiles[k]->setScale(scalefactorx, scalefactory);
        addControl(numberTiles[k]);
    }

    levelTitle = addScaledSprite("level7_title.png", 492, 609);

    for (int k = 1; k <= 4; ++k) fruitGroups[k] = addScaledSprite("", kFruitX[k], 443, 12);

    fruits_items_show();

    addBackButton();
    return true;
}

Vec2 Arrangement_view::tileStartPoint(int k) const { return scaled(kAnswerRow[k]); }

void Arrangement_view::fruits_items_show() {
    fruits_items_Reset();
    fruitKind = random_int(1, 35);
    const std::string picture = assetName("level2_obj_%d.png", fruitKind);
    for (int k = 1; k <= 4; ++k) {
        fruitGroups[k]->runAction(ScaleTo(0.2f, factorAvg(kGrowth[k])));
        fruitGroups[k]->setTexture(picture);
    }
    callOnce(&Arrangement_view::number_items_show, 0.5f);
}

void Arrangement_view::fruits_items_Reset() {
    for (int k = 1; k <= 4; ++k) {
        fruitGroups[k]->setScale(0);
        answerSlots[k]->setScale(0);
        numberTiles[k]->setScale(0);
    }
}

void Arrangement_view::number_items_show() {
    baseNumber = random_int(1, 6);
    for (int k = 1; k <= 4; ++k) expectedNumbers[k] = baseNumber + k - 1;
    for (int k = 1; k <= 4; ++k) numberTiles[k]->setPosition(tileStartPoint(k));
    tileOrder = random_int(1, 3);

    for (int k = 1; k <= 4; ++k) {
        answerSlots[k]->runAction(ScaleTo(0.2f, scalefactoravg));
        numberTiles[k]->runAction(ScaleTo(0.2f, scalefactoravg));
        numberTiles[k]->setOpacity(kOpaque);
        const int number = baseNumber + kOffsets[tileOrder][k];
        numberTiles[k]->setTag(number);
        numberTiles[k]->setTexture(assetName("level3_%d.png", number));
    }
}

void Arrangement_view::touchBegan(Vec2 location) {
    // Every tile is tested, so where two overlap the last one is taken.
    for (int k = 1; k <= 4; ++k) {
        if (grabs(numberTiles[k], location) && numberTiles[k]->opacity() == kOpaque) {
            selectedTile = k;
            playEffect("click.mp3");
        }
    }
}

void Arrangement_view::touchMoved(Vec2 location) {
    if (selectedTile < 1 || selectedTile > 4) return;
    numberTiles[selectedTile]->setLocalZOrder(20);
    numberTiles[selectedTile]->setPosition(location);
}

void Arrangement_view::touchEnded(Vec2 location) {
    pressBack(location);
    if (selectedTile >= 1 && selectedTile <= 4) {
        Sprite* T = numberTiles[selectedTile];
        // The numbers of a question all differ, so at most one slot accepts the tile.
        for (int k = 1; k <= 4; ++k) {
            if (T->boundingBox().intersects(answerSlots[k]->boundingBox()) && T->tag() == expectedNumbers[k]) {
                ++placedCount;
                T->setPosition(answerSlots[k]->position());
                T->setOpacity(kTilePlaced);
            }
        }
        if (T->opacity() != kTilePlaced) {
            playEffect("wrong_buzzer.mp3");
            progress::count(progress::Activity::Ordering, false);
            T->setPosition(tileStartPoint(selectedTile));
            // The fruit with the tile's own index pulses, not the slot's.
            fruitGroups[selectedTile]->runAction(pressScale(Press::Pulse, 1.1));
        }
        T->setLocalZOrder(1);
        selectedTile = 0;
    }
    if (placedCount == 4) {
        placedCount = 0;
        playEffect("correct.mp3");
        progress::count(progress::Activity::Ordering);
        narrator.praise("correct.mp3");
        callOnce(&Arrangement_view::fruits_items_show, 0.5f);
    }
}
