#include "numbers/Pattern_view.h"

#include "app/progress.h"
#include "engine/action.h"

using namespace eng;

namespace {
// The row of the pattern across the board.
constexpr float kPlaceX[6] = {0, 197, 332, 470, 630, 784};
// The row of each pattern kind: picture A, picture B or the question picture (60) in the gap.
constexpr int A = 1, B = 2, Q = 3;
constexpr int kRows[4][6] = {{}, {0, A, B, A, B, Q}, {0, A, Q, B, B, A}, {0, A, B, B, Q, B}};

void setPicture(Sprite* sprite, int picture) { sprite->setTexture(Screen::assetName("level1_obj_%d.png", picture)); }
}  // namespace

bool Pattern_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_6.mp3");
    addBackground();
    addTitleBoard();

    playBoard = addScaledSprite("level2_board.png", 511, 371);

    levelTitle = addScaledSprite("level6_title.png", 492, 609);

    for (int k = 1; k <= 4; ++k)
        optionButtons[k] = addScaledSprite("level2_num_btn.png", kAnswerRow[k].x, kAnswerRow[k].y);
    // The first question sets the pictures.
    for (int k = 1; k <= 4; ++k) {
        optionObjects[k] = addChild(Sprite::create("level1_obj_1.png"), 0);
        optionObjects[k]->setPosition(scaled(kAnswerRow[k]));
        optionObjects[k]->setScale(factorX(0.3), factorY(0.3));
        // A press clicks and turns input off for a second. The picture is what takes it; a
        // bigger touch area takes in the whole button it is drawn on.
        options_[k - 1] = Button(optionObjects[k], *this).drawnIn(optionButtons[k]).calls([this, k] {
            touch_disable();
            callOnce(&Pattern_view::touch_enable, 1.0f);
            judge(k);
        });
    }
    // Above everything, so a right answer flying into the gap passes beneath the question picture.
    for (int j = 1; j <= 5; ++j) {
        patternObjects[j] = addChild(Sprite::create("level1_obj_1.png"), 20);
        patternObjects[j]->setPosition(kPlaceX[j] * scalefactorx, 368 * scalefactory);
        patternObjects[j]->setScale(factorX(0.5), factorY(0.5));
    }

    rand_for_new();

    addBackButton();
    return true;
}

void Pattern_view::rand_for_new() {
    patternA = random_int(1, 20);
    patternB = random_int(1, 20);
    // Two redraws at most: the two pictures may still be the same afterwards.
    if (patternB == patternA) patternB = random_int(1, 20);
    if (patternB == patternA) patternB = random_int(1, 20);
    patternKind = random_int(1, 3);

    for (int j = 1; j <= 5; ++j) {
        const int place = kRows[patternKind][j];
        setPicture(patternObjects[j], place == A ? patternA : place == B ? patternB : 60);
    }

    rand_for_main_num();
}

void Pattern_view::rand_for_main_num() {
    optionValues[1] = random_int(1, 20);
    optionValues[2] = random_int(1, 20);
    if (optionValues[2] == optionValues[1]) optionValues[2] = random_int(1, 20);
    // Not shuffled: the right picture is always on button 3.
    optionValues[3] = patternA;
    optionValues[4] = patternB;

    for (int k = 1; k <= 4; ++k) {
        setPicture(optionObjects[k], optionValues[k]);
        optionObjects[k]->setScale(factorX(0.3), factorY(0.3));
        optionObjects[k]->setPosition(scaled(kAnswerRow[k]));
    }
}

int Pattern_view::gapPlace() const {
    switch (patternKind) {
    case 1: return 5;
    case 2: return 2;
    default: return 4;
    }
}

void Pattern_view::touchBegan(Vec2 location) { pressEach(options_, location); }

void Pattern_view::judge(int k) {
    // Judged by the picture shown, so a random option equal to A is right as well.
    if (optionValues[k] == patternA) {
        playEffect("correct.mp3");
        progress::count(progress::Activity::Patterns);
        narrator.praise("correct.mp3");
        optionObjects[k]->setScale(factorX(0.5), factorY(0.5));
        optionObjects[k]->runAction(MoveTo(0.5f, patternObjects[gapPlace()]->position()));
        callOnce(&Pattern_view::rand_for_new, 1.0f);
    } else {
        playEffect("wrong_buzzer.mp3");
        progress::count(progress::Activity::Patterns, false);
        optionObjects[k]->runAction(Sequence(ScaleTo(0.2f, factorAvg(0.4)), ScaleTo(0.2f, factorAvg(0.3))));
    }
}

void Pattern_view::touchEnded(Vec2 location) { pressBack(location); }
