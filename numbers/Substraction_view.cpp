#include "numbers/Substraction_view.h"

#include <algorithm>

#include "app/host_bridge.h"
#include "engine/action.h"

using namespace eng;

namespace {
// Balloon i rises from below the bottom edge to above the top edge; design units and seconds.
struct Rise {
    Vec2 start, end;
    float duration;
};
constexpr Rise kRises[5] = {{},
                            {{200, -200}, {200, 900}, 6.0f},
                            {{364, -200}, {364, 800}, 8.0f},
                            {{614, -200}, {614, 830}, 8.0f},
                            {{779, -200}, {779, 900}, 6.0f}};
}  // namespace

bool Substraction_view::init() {
    if (!Screen::init()) return false;
    playEffect("title_level_4.mp3");
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::cacheInterstitial();

    background = addScaledSprite("bg_ipad.png", 512, 384);

    titleBoard = addChild(Sprite::create("level_title_board.png"), 0);
    titleBoard->setPosition(494 * scalefactorx, 608 * scalefactory);
    titleBoard->setScale(scalefactoravg);

    const float equationX[6] = {0, 379, 438, 508, 576, 641};
    std::string file;
    for (int k = 1; k <= 5; ++k) {
        if (k == 2)
            file = "minus.png";
        else
            file = assetName("addition_main_%d.png", k);
        equationSprites[k] = addChild(Sprite::create(file), 0);
        equationSprites[k]->setPosition(equationX[k] * scalefactorx, 611 * scalefactory);
        equationSprites[k]->setScale(scalefactory);
        if (k > 4) continue;

        balloonSprites[k] = addChild(Sprite::create(assetName("balloon-%d.png", k)), 5);
        balloonSprites[k]->setPosition(kRises[k].start.x * scalefactorx, kRises[k].start.y * scalefactory);
        balloonSprites[k]->setScale(scalefactory);
        const Size balloon = balloonSprites[k]->contentSize();
        unitDigitSprites[k] = balloonSprites[k]->addChild(Sprite::create("level3_6.png"), 5);
        unitDigitSprites[k]->setPosition(balloon.width / 2, balloon.height / 2);
    }

    flyAwayPath[1] = {514 * scalefactorx, 438 * scalefactory};
    flyAwayPath[2] = {717 * scalefactorx, 699 * scalefactory};
    flyAwayPath[3] = {1500 * scalefactorx, 1500 * scalefactory};

    rand_plus_number_gen();
    callEvery(&Substraction_view::rand_plus_number_gen, 9.0f);

    backButton = addScaledSprite("Btn_back.png", 67, 635);
    return true;
}

void Substraction_view::rand_plus_number_gen() {
    // Input is left as it is; it comes on 1.5 s into the question at the latest.
    callOnce(&Substraction_view::touch_enable, 1.5f);

    for (int i = 1; i <= 4; ++i)
        balloonSprites[i]->setPosition(kRises[i].start.x * scalefactorx, kRises[i].start.y * scalefactory);

    firstNumber = random_int(0, 9);
    secondNumber = random_int(0, 9);
    // The larger number comes first, so the difference is never negative.
    const int larger = std::max(firstNumber, secondNumber);
    const int smaller = std::min(firstNumber, secondNumber);
    equationSprites[1]->setTexture(assetName("level3_%d.png", larger));
    equationSprites[3]->setTexture(assetName("level3_%d.png", smaller));
    answerNumber = larger - smaller;
    baloon_rand_number_get();
}

void Substraction_view::baloon_rand_number_get() {
    // Each number is drawn again once if it repeats an earlier balloon's; the second draw is
    // not compared, so two balloons may still agree.
    balloonNumbers[1] = random_int(0, 9);
    balloonNumbers[2] = random_int(0, 9);
    if (balloonNumbers[2] == balloonNumbers[1]) balloonNumbers[2] = random_int(0, 9);
    balloonNumbers[3] = random_int(0, 9);
    if (balloonNumbers[3] == balloonNumbers[1] || balloonNumbers[3] == balloonNumbers[2])
        balloonNumbers[3] = random_int(0, 9);
    balloonNumbers[4] = random_int(0, 9);
    if (balloonNumbers[4] == balloonNumbers[1] || balloonNumbers[4] == balloonNumbers[2] ||
        balloonNumbers[4] == balloonNumbers[3])
        balloonNumbers[4] = random_int(0, 9);

    answerBalloon = random_int(1, 4);
    balloonNumbers[answerBalloon] = answerNumber;

    for (int i = 1; i <= 4; ++i) unitDigitSprites[i]->setTexture(assetName("level3_%d.png", balloonNumbers[i]));

    for (int i = 1; i <= 4; ++i)
        balloonSprites[i]->runAction(
            MoveTo(kRises[i].duration, {kRises[i].end.x * scalefactorx, kRises[i].end.y * scalefactory}));
}

void Substraction_view::touchEnded(Vec2 location) {
    pressBackButton(backButton, location, ScreenId::NumberMenu);
    for (int i = 1; i <= 4; ++i) {
        Sprite* balloon = balloonSprites[i];
        if (!balloon->boundingBox().contains(location)) continue;
        touch_disable();
        playEffect("click.mp3");
        // A move sets the balloon's place outright every frame: the rise would pull the balloon
        // back onto its track once the flight ends, so the flight replaces it and the balloon
        // stays away until the next question.
        balloon->stopAllActions();
        // Judged by the number shown, whichever balloon was dealt the answer.
        if (balloonNumbers[i] == answerNumber) {
            playEffect("correct.mp3");
            // Input stays off until the next pending call to turn it on falls due.
            balloon->runAction(
                Sequence(MoveTo(0.2f, flyAwayPath[1]), MoveTo(0.2f, flyAwayPath[2]), MoveTo(0.2f, flyAwayPath[3])));
        } else {
            playEffect("wrong_buzzer.mp3");
            balloon->runAction(
                Sequence(MoveTo(0.2f, flyAwayPath[1]), MoveTo(0.2f, flyAwayPath[2]), MoveTo(0.2f, flyAwayPath[3])));
            callOnce(&Substraction_view::touch_enable, 0.5f);
        }
    }
}

void Substraction_view::backKeyReleased() { goTo(ScreenId::NumberMenu); }
