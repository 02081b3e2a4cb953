#include "tracing/Level_screenTraceWords.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "app/progress.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
extern const ScreenId LetterTracing;
}  // namespace screens

using namespace eng;

namespace {
// Off-page letters wait far outside the screen, where no touch reaches them.
constexpr Vec2 kOffPage{15000, 15000};

// The letters A..Z in order, row i - 1 for letter i, the value it writes to whichABC_Choose;
// each page has a top row of four and a bottom row of four. Every letter opens the tracing play
// area, half a second after its press.
struct Letter {
    char letter;
    Vec2 place;  // design point
};
constexpr Letter kLetters[26] = {
    {'A', {268, 492}}, {'B', {423, 498}}, {'C', {558, 497}}, {'D', {719, 502}}, {'E', {271, 292}}, {'F', {424, 302}},
    {'G', {571, 303}}, {'H', {727, 306}}, {'I', {261, 480}}, {'J', {433, 483}}, {'K', {610, 487}}, {'L', {770, 487}},
    {'M', {277, 264}}, {'N', {464, 270}}, {'O', {609, 274}}, {'P', {764, 284}}, {'Q', {248, 480}}, {'R', {432, 482}},
    {'S', {588, 483}}, {'T', {743, 492}}, {'U', {258, 270}}, {'V', {430, 273}}, {'W', {608, 280}}, {'X', {781, 284}},
    {'Y', {329, 431}}, {'Z', {572, 439}},
};
// The letter chosen last time, when it is remembered, stands out in the pack's sunny yellow.
constexpr Color kLastLetter{255, 196, 40, 255};
}  // namespace

bool Level_screenTraceWords::init() {
    if (!Screen::init()) return false;
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("lvl_bgTrace.png");

    addLetters();

    nextButton = addScaledSprite("lvl_btn_next.png", 928, 427);

    prevButton = addScaledSprite("lvl_btn_Previous.png", 102, 435);
    prevButton->setOpacity(kDimmed);

    backButton = addScaledSprite("Btn_back.png", 61, 704);

    // The page buttons are dimmed at either end of the alphabet and take no press while their
    // press steps run.
    pageButtons_[0] = Button(nextButton, *this).whenOpaque(kUsableOpacity).moves(Press::Settle).calls([this] {
        ++letterPage;
        abc_word_changeOnNextPrev();
        keepPlace(0);
    });
    pageButtons_[1] = Button(prevButton, *this).whenOpaque(kUsableOpacity).moves(Press::Dip).calls([this] {
        --letterPage;
        abc_word_changeOnNextPrev();
        keepPlace(0);
    });
    pageButtons_[2] =
        Button(backButton, *this).moves(Press::Settle).calls([this] { touch_off(); }).goesTo(screens::ActivityMenu);
    openRememberedPlace();
    narrator.instruct({"voice/screen_letters_menu.mp3"}, Narrator::kTopRight);
    return true;
}

void Level_screenTraceWords::openRememberedPlace() {
    progress::Place* place = progress::place();
    if (!place) return;
    if (place->letterPage < 0 || place->letterPage > 4 || place->letter < 0 || place->letter > 26) {
        progress::placeGone("in the letter menu (page " + std::to_string(place->letterPage) + ", letter " +
                            std::to_string(place->letter) + ")");
        place->letterPage = 0;
        place->letter = 0;
        progress::placeChanged();
        return;
    }
    if (place->letter) letterLabels[place->letter]->setColor(kLastLetter);
    if (place->letterPage <= 1) return;
    letterPage = place->letterPage - 1;
    abc_word_changeOnNextPrev();
}

void Level_screenTraceWords::keepPlace(int letter) {
    progress::Place* place = progress::place();
    if (!place) return;
    place->letterPage = letterPage + 1;
    if (letter) place->letter = letter;
    progress::placeChanged();
}

void Level_screenTraceWords::addLetters() {
    for (int i = 1; i <= 26; ++i) {
        letterTexts[i] = std::string(1, kLetters[i - 1].letter);
        letterPositions[i] = scaled(kLetters[i - 1].place);
    }
    for (int i = 1; i <= 26; ++i) {
        letterLabels[i] = addChild(Label::create(letterTexts[i], "MarkerFelt.ttf", 180), 2);
        letterLabels[i]->setScale(scalefactorx, scalefactory);
        letterLabels[i]->setPosition(i <= 8 ? letterPositions[i] : kOffPage);
        letters_[i - 1] = Button(letterLabels[i], *this).moves(Press::Dip).calls([this, i] {
            whichABC_Choose = i;
            keepPlace(i);
            callOnce(&Level_screenTraceWords::redirectToPlayarea, 0.5f);
        });
    }
}

void Level_screenTraceWords::abc_word_changeOnNextPrev() {
    if (letterPage < 0 || letterPage > 3) return;
    nextButton->setOpacity(letterPage == 3 ? kDimmed : kOpaque);
    prevButton->setOpacity(letterPage == 0 ? kDimmed : kOpaque);
    const int first = letterPage * 8 + 1;
    const int last = letterPage == 3 ? 26 : first + 7;
    for (int i = 1; i <= 26; ++i) letterLabels[i]->setPosition(i >= first && i <= last ? letterPositions[i] : kOffPage);
}

void Level_screenTraceWords::redirectToPlayarea() { goTo(screens::LetterTracing); }

void Level_screenTraceWords::touchEnded(Vec2) {
    pressFirst(pageButtons_, touchPoint);
    pressEach(letters_, touchPoint);
}

void Level_screenTraceWords::backKeyReleased() { goTo(screens::ActivityMenu); }
