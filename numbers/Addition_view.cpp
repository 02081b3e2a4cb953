#include "numbers/Addition_view.h"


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

bool Addition_view::init() {
    if (!Screen::init()) return false;
    playEffect("title_level_3.mp3");
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::cacheInterstitial();

    background = addScaledSprite("bg_ipad.png", 512, 384);

    titleBoard = addChild(Sprite::create("level_title_board.png"), 0);
    titleBoard->setPosition(494 * scalefactorx, 608 * scalefactory);
    titleBoard->setScale(scalefactoravg);

    const float equationX[6] = {0, 379, 438, 508, 576, 641};
    for (int k = 1; k <= 5; ++k) {
        equationSprites[k] = addChild(Sprite::create(assetName("addition_main_%d.png", k)), 0);
        equationSprites[k]->setPosition(equationX[k] * scalefactorx, 611 * scalefactory);
        equationSprites[k]->setScale(scalefactory);
        if (k > 4) continue;

        balloonSprites[k] = addChild(Sprite::create(assetName("balloon-%d.png", k)), 5);
        balloonSprites[k]->setPosition(kRises[k].start.x * scalefactorx, kRises[k].start.y * scalefactory);
        balloonSprites[k]->setScale(scalefactory);
        const Size balloon = balloonSprites[k]->contentSize();
        unitDigitSprites[k] = balloonSprites[k]->addChild(Sprite::create("level3_6.png"), 5);
        unitDigitSprites[k]->setPosition(balloon.width / 2 + 25, balloon.height / 2);
        tensDigitSprites[k] = balloonSprites[k]->addChild(Sprite::create("level3_6.png"), 5);
        tensDigitSprites[k]->setPosition(balloon.width / 2 - 25, balloon.height / 2);
    }

    flyAwayPath[1] = {514 * scalefactorx, 438 * scalefactory};
    flyAwayPath[2] = {717 * scalefactorx, 699 * scalefactory};
    flyAwayPath[3] = {1500 * scalefactorx, 1500 * scalefactory};
    wrongFlyAwayPath[1] = {159 * scalefactorx, 133 * scalefactory};
    wrongFlyAwayPath[2] = {524 * scalefactorx, 721 * scalefactory};
    wrongFlyAwayPath[3] = {944 * scalefactorx, 66 * scalefactory};
    wrongFlyAwayPath[4] = {1500 * scalefactorx, 1500 * scalefactory};

    rand_plus_number_gen();
    callEvery(&Addition_view::rand_plus_number_gen, 9.0f);

    backButton = addScaledSprite("Btn_back.png", 67, 635);
    return true;
}

void Addition_view::rand_plus_number_gen() {
    touch_disable();
    callOnce(&Addition_view::touch_enable, 1.0f);

    for (int i = 1; i <= 4; ++i)
        balloonSprites[i]->setPosition(kRises[i].start.x * scalefactorx, kRises[i].start.y * scalefactory);

    firstNumber = random_int(0, 9);
    secondNumber = random_int(0, 9);
    equationSprites[1]->setTexture(assetName("level3_%d.png", firstNumber));
    equationSprites[3]->setTexture(assetName("level3_%d.png", secondNumber));
    answerNumber = firstNumber + secondNumber;
    baloon_rand_number_get();
}

void Addition_view::baloon_rand_number_get() {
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

    if (answerNumber >= 10 && answerNumber <= 18) answerUnits = answerNumber - 10;
    answerBalloon = random_int(1, 4);
    balloonNumbers[answerBalloon] = answerNumber < 10 ? answerNumber : answerUnits;
    twoDigitAnswer = answerNumber > 9 ? 1 : 0;

    for (int i = 1; i <= 4; ++i) {
        unitDigitSprites[i]->setTexture(assetName("level3_%d.png", balloonNumbers[i]));
        tensDigitSprites[i]->setTexture(assetName("level3_%d.png", twoDigitAnswer));
        // Two-digit sums: every balloon reads a one and its own digit, 10 to 19.
        const Size balloon = balloonSprites[i]->contentSize();
        if (twoDigitAnswer == 1) {
            tensDigitSprites[i]->setVisible(true);
            unitDigitSprites[i]->setPosition(balloon.width / 2 + 25, balloon.height / 2);
        } else {
            tensDigitSprites[i]->setVisible(false);
            unitDigitSprites[i]->setPosition(balloon.width / 2, balloon.height / 2);
        }
    }

    for (int i = 1; i <= 4; ++i)
        balloonSprites[i]->runAction(
            MoveTo(kRises[i].duration, {kRises[i].end.x * scalefactorx, kRises[i].end.y * scalefactory}));
}

void Addition_view::touchEnded(Vec2 location) {
    pressBackButton(backButton, location, ScreenId::NumberMenu);
    for (int i = 1; i <= 4; ++i) {
        Sprite* balloon = balloonSprites[i];
        if (!balloon->boundingBox().contains(location)) continue;
        touch_disable();
        playEffect("click.mp3");
        // Judged by the number shown, whichever balloon was dealt the answer.
        const bool right = answerNumber < 10 ? balloonNumbers[i] == answerNumber : balloonNumbers[i] == answerUnits;
        // A move sets the balloon's place outright every frame: the rise would pull the balloon
        // back onto its track once the flight ends, so the flight replaces it and the balloon
        // stays away until the next question.
        balloon->stopAllActions();
        if (right) {
            playEffect("correct.mp3");
            // Input stays off until the next question's own call turns it on.
            balloon->runAction(
                Sequence(MoveTo(0.2f, flyAwayPath[1]), MoveTo(0.2f, flyAwayPath[2]), MoveTo(0.2f, flyAwayPath[3])));
        } else {
            playEffect("wrong_buzzer.mp3");
            callOnce(&Addition_view::touch_enable, 0.5f);
            if (answerNumber < 10)
                balloon->runAction(Sequence(MoveTo(0.2f, flyAwayPath[1]), MoveTo(0.2f, flyAwayPath[2]),
                                            MoveTo(0.2f, flyAwayPath[3])));
            else
                balloon->runAction(Sequence(MoveTo(0.2f, wrongFlyAwayPath[1]), MoveTo(0.2f, wrongFlyAwayPath[2]),
                                            MoveTo(0.2f, wrongFlyAwayPath[3]), MoveTo(0.2f, wrongFlyAwayPath[4])));
        }
    }
}

void Addition_view::backKeyReleased() { goTo(ScreenId::NumberMenu); }
