#include "tracing/Level_screenTraceWords.h"

#include "app/globals.h"
#include "app/host_bridge.h"

using namespace eng;

namespace {
// Off-page letters wait far outside the screen, where no touch reaches them.
constexpr Vec2 kOffPage{15000, 15000};

// Design places of the letters A..Z; each page has a top row of four and a bottom row of four.
constexpr Vec2 kLetterPlaces[27] = {
    {},         {268, 492}, {423, 498}, {558, 497}, {719, 502}, {271, 292}, {424, 302}, {571, 303}, {727, 306},
    {261, 480}, {433, 483}, {610, 487}, {770, 487}, {277, 264}, {464, 270}, {609, 274}, {764, 284}, {248, 480},
    {432, 482}, {588, 483}, {743, 492}, {258, 270}, {430, 273}, {608, 280}, {781, 284}, {329, 431}, {572, 439},
};
}  // namespace

bool Level_screenTraceWords::init() {
    if (!Screen::init()) return false;
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("lvl_bgTrace.png");

    for (int i = 1; i <= 26; ++i) {
        letterTexts[i] = std::string(1, static_cast<char>('A' + i - 1));
        letterPositions[i] = scaled(kLetterPlaces[i]);
    }
    for (int i = 1; i <= 26; ++i) {
        letterLabels[i] = addChild(Label::create(letterTexts[i], "MarkerFelt.ttf", 180), 2);
        letterLabels[i]->setScale(scalefactorx, scalefactory);
        letterLabels[i]->setPosition(i <= 8 ? letterPositions[i] : kOffPage);
    }

    nextButton = addScaledSprite("lvl_btn_next.png", 928, 427);

    prevButton = addScaledSprite("lvl_btn_Previous.png", 102, 435);
    prevButton->setOpacity(kDimmed);

    backButton = addScaledSprite("Btn_back.png", 61, 704);
    return true;
}

void Level_screenTraceWords::abc_word_changeOnNextPrev() {
    if (letterPage < 0 || letterPage > 3) return;
    nextButton->setOpacity(letterPage == 3 ? kDimmed : kOpaque);
    prevButton->setOpacity(letterPage == 0 ? kDimmed : kOpaque);
    const int first = letterPage * 8 + 1;
    const int last = letterPage == 3 ? 26 : first + 7;
    for (int i = 1; i <= 26; ++i) letterLabels[i]->setPosition(i >= first && i <= last ? letterPositions[i] : kOffPage);
}

void Level_screenTraceWords::redirectToPlayarea() { goTo(ScreenId::LetterTracing); }

void Level_screenTraceWords::touchEnded(Vec2) {
    if (nextButton->boundingBox().contains(touchPoint) && isPressable(nextButton, kUsableOpacity)) {
        ++letterPage;
        playEffect("click.mp3");
        nextButton->runAction(pressScale(Press::Settle));
        abc_word_changeOnNextPrev();
    } else if (prevButton->boundingBox().contains(touchPoint) && isPressable(prevButton, kUsableOpacity)) {
        --letterPage;
        playEffect("click.mp3");
        prevButton->runAction(pressScale(Press::Dip));
        abc_word_changeOnNextPrev();
    } else if (backButton->boundingBox().contains(touchPoint)) {
        touch_off();
        playEffect("click.mp3");
        backButton->runAction(pressScale(Press::Settle));
        goTo(ScreenId::ActivityMenu);
    }

    for (int i = 1; i <= 26; ++i) {
        if (!letterLabels[i]->boundingBox().contains(touchPoint)) continue;
        whichABC_Choose = i;
        playEffect("click.mp3");
        letterLabels[i]->runAction(pressScale(Press::Dip));
        callOnce(&Level_screenTraceWords::redirectToPlayarea, 0.5f);
    }
}

void Level_screenTraceWords::backKeyReleased() { goTo(ScreenId::ActivityMenu); }
