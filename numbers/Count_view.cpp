/*
 * Runs a loop of counting questions. fruits_items_show deals the objects and, half a second later,
 * number_items_show puts four numbers on the buttons. A touch reaches judge through the buttons'
 * callbacks, which have turned input off by then. judge closes the loop with a timer: a right
 * answer calls fruits_items_show, a wrong one just turns input on again for another try at the
 * same question.
 */
#include "numbers/Count_view.h"

#include "app/progress.h"
#include "engine/action.h"

using namespace eng;

namespace {
// The places of up to nine objects on the board: a row of five above a row of four.
constexpr Vec2 kItemPlaces[10] = {{},         {228, 434}, {362, 434}, {501, 434}, {647, 434},
                                  {787, 434}, {227, 299}, {359, 300}, {499, 300}, {644, 300}};
}  // namespace

bool Count_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_2.mp3");
    addBackground();
    addTitleBoard();

    countBoard = addScaledSprite("level2_board.png", 511, 371);

    // Buttons 1..4 on the answer row; a right answer moves one away. A press clicks and turns
    // input off until the judgement turns it on again.
    for (int i = 1; i <= 4; ++i) {
        numberButtons[i] = addScaledSprite("level2_num_btn.png", kAnswerRow[i].x, kAnswerRow[i].y);
        answers_[i - 1] = Button(numberButtons[i], *this).calls([this, i] {
            touch_disable();
            judge(i);
        });
    }
    for (int i = 1; i <= 4; ++i) {
        // The label is a child, so its place is in the button's own units: half the content size
        // is the centre. Later code scales and moves just the button.
        const Size button = numberButtons[i]->contentSize();
        numberLabels[i] = numberButtons[i]->addChild(Sprite::create("level2_1.png"), 0);
        numberLabels[i]->setPosition(button.width / 2, button.height / 2);
    }

    levelTitle = addScaledSprite("level2_title.png", 492, 609);

    for (int i = 1; i <= 9; ++i) itemPositions[i] = scaled(kItemPlaces[i]);
    for (int i = 1; i <= 9; ++i) {
        countItems[i] = addChild(Sprite::create(), 12);
        countItems[i]->setPosition(itemPositions[i]);
        countItems[i]->setScale(scalefactorx, scalefactory);
    }

    // Comes after the loops above because it scales all nine items and all four buttons.
    fruits_items_show();

    addBackButton();
    return true;
}

void Count_view::fruits_items_show() {
    touch_enable();
    // Everything goes to scale 0 first, so the new objects grow from nothing and leftovers of a
    // larger count vanish: after 7 objects, a count of 3 leaves items 4 to 7 hidden.
    fruits_items_Reset();
    itemCount = random_int(1, 9);
    itemKind = random_int(1, 35);
    const std::string picture = assetName("level2_obj_%d.png", itemKind);
    for (int i = 1; i <= itemCount; ++i) {
        countItems[i]->runAction(ScaleTo(0.2f, factorAvg(0.9)));
        countItems[i]->setTexture(picture);
    }
    callOnce(&Count_view::number_items_show, 0.5f);
}

void Count_view::fruits_items_Reset() {
    for (int i = 1; i <= 9; ++i) countItems[i]->setScale(0);
    for (int i = 1; i <= 4; ++i) numberButtons[i]->setScale(0);
}

void Count_view::number_items_show() {
    for (int i = 1; i <= 9; ++i) choiceTaken[i] = false;
    Rendome_number(9, 1);

    // The other buttons keep their drawn numbers, so the count may stand on a second button too.
    answerButton = random_int(1, 4);
    choiceNumbers[answerButton] = itemCount;

    // A right answer has slid its button to the middle of the row, so each one is put back before
    // it grows.
    for (int i = 1; i <= 4; ++i) numberButtons[i]->setPosition(scaled(kAnswerRow[i]));
    for (int i = 1; i <= 4; ++i) {
        numberButtons[i]->runAction(ScaleTo(0.2f, scalefactoravg));
        numberLabels[i]->setTexture(assetName("level2_%d.png", choiceNumbers[i]));
    }
}

void Count_view::main_number_Hide() {
    for (int i = 1; i <= 4; ++i) numberButtons[i]->setScale(0);
}

// The second argument is ignored. Nine distinct numbers from 1..9 fill all nine slots, of which
// the buttons use the first four.
void Count_view::Rendome_number(int count, int) { drawDistinct(choiceNumbers, choiceTaken, count, 9, duplicateCount); }

void Count_view::touchEnded(Vec2 location) {
    pressBack(location);
    pressEach(answers_, location);
}

// Compares numbers, not button indices: with 3, 7, 1, 5 drawn, a count of 7 and answerButton 1,
// the buttons read 7, 7, 1, 5 and both sevens are right.
void Count_view::judge(int i) {
    const std::string number = assetName("Sound_1_%d.mp3", choiceNumbers[i]);
    if (choiceNumbers[i] == itemCount) {
        playEffect("correct.mp3");
        progress::count(progress::Activity::Counting);
        narrator.say({number});
        narrator.praise("correct.mp3");
        // Hides the chosen button too, so its scale has to be set again afterwards.
        main_number_Hide();
        numberButtons[i]->setScale(factorAvg(0.8));
        numberButtons[i]->runAction(MoveTo(0.2f, {511 * scalefactorx, 96 * scalefactory}));
        // Input stays off until the next question turns it on.
        callOnce(&Count_view::fruits_items_show, 1.0f);
    } else {
        stopAllEffects();
        playEffect("click.mp3");
        playEffect("wrong_buzzer.mp3");
        progress::count(progress::Activity::Counting, false);
        narrator.say({number});
        const float up = factorAvg(1.1);
        // The pulse ends at the scale the buttons rest at, so a finished one leaves the size
        // unchanged.
        numberButtons[i]->runAction(Sequence(ScaleTo(0.2f, up), ScaleTo(0.2f, scalefactoravg), ScaleTo(0.1f, up),
                                             ScaleTo(0.1f, scalefactoravg)));
        callOnce(&Count_view::touch_enable, 0.5f);
    }
}
