#include "numbers/Compair_view.h"

#include "app/progress.h"

using namespace eng;

namespace {
// The signs wait in a row along the title board: equal in the middle, greater left, less right.
constexpr Vec2 kSignHomes[4] = {{}, {482, 606}, {349, 606}, {630, 606}};
// The two numbers stand left and right of the sign plate.
constexpr Vec2 kNumberPlaces[3] = {{}, {271, 279}, {728, 279}};
}  // namespace

bool Compair_view::init() {
    if (!Screen::init()) return false;
    openExercise("title_level_5.mp3");
    addBackground();
    addTitleBoard();

    compareBoard = addScaledSprite("level1_board.png", 518, 289);

    signPlate = addScaledSprite("level8_sign_bg.png", 502, 281);

    dropTarget = addChild(Sprite::create("round.png"), 0);
    dropTarget->setPosition(502 * scalefactorx, 281 * scalefactory);
    dropTarget->setScale(scalefactorx, 0);

    for (int i = 1; i <= 3; ++i) signHomes[i] = scaled(kSignHomes[i]);
    auto addSign = [this](int i) {
        signButtons[i] = addChild(Sprite::create(assetName("sign_%d.png", i)), 0);
        signButtons[i]->setPosition(signHomes[i]);
        signButtons[i]->setScale(scalefactorx, scalefactory);
        addControl(signButtons[i]);
    };
    // The first question replaces the picture.
    auto addNumber = [this](int i) {
        numberSprites[i] = addChild(Sprite::create("level5_1.png"), 0);
        numberSprites[i]->setPosition(scaled(kNumberPlaces[i]));
        numberSprites[i]->setScale(scalefactorx, scalefactory);
    };
    // Signs and numbers alternate in drawing order; a dragged sign keeps its place in it.
    addSign(1);
    addNumber(1);
    addSign(2);
    addNumber(2);
    addSign(3);

    rand_comp_number_gen();

    addBackButton();
    return true;
}

void Compair_view::rand_comp_number_gen() {
    leftNumber = random_int(0, 9);
    rightNumber = random_int(0, 9);
    numberSprites[1]->setTexture(assetName("level5_%d.png", leftNumber));
    numberSprites[2]->setTexture(assetName("level5_%d.png", rightNumber));
    if (leftNumber > rightNumber) answerSign = 2;
    else if (leftNumber < rightNumber) answerSign = 3;
    else answerSign = 1;
    for (int i = 1; i <= 3; ++i) {
        signButtons[i]->setPosition(signHomes[i]);
        signButtons[i]->setOpacity(kOpaque);
    }
}

void Compair_view::touchBegan(Vec2 location) {
    // Every sign is tested, so where two overlap the higher-numbered one is taken.
    for (int i = 1; i <= 3; ++i) {
        if (grabs(signButtons[i], location) && signButtons[i]->opacity() == kOpaque) {
            draggedSign = i;
            playEffect("click.mp3");
        }
    }
}

void Compair_view::touchMoved(Vec2 location) {
    if (draggedSign >= 1 && draggedSign <= 3) signButtons[draggedSign]->setPosition(location);
}

void Compair_view::touchEnded(Vec2 location) {
    pressBack(location);
    if (draggedSign >= 1 && draggedSign <= 3) {
        Sprite* sign = signButtons[draggedSign];
        if (!sign->boundingBox().intersects(dropTarget->boundingBox())) {
            sign->setPosition(signHomes[draggedSign]);
        } else if (draggedSign == answerSign) {
            playEffect("correct.mp3");
            progress::count(progress::Activity::Comparison);
            narrator.praise("correct.mp3");
            sign->setPosition(499 * scalefactorx, 286 * scalefactory);
            // Below opaque: the placed sign cannot be picked up until the next question.
            sign->setOpacity(kPlaced);
            callOnce(&Compair_view::rand_comp_number_gen, 1.0f);
        } else {
            playEffect("wrong_buzzer.mp3");
            progress::count(progress::Activity::Comparison, false);
            sign->setPosition(signHomes[draggedSign]);
        }
        draggedSign = 0;
    }
}
