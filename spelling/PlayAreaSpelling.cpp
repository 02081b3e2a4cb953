#include "spelling/PlayAreaSpelling.h"

#include <algorithm>
#include <cctype>

#include "app/globals.h"
#include "app/progress.h"
#include "engine/action.h"
#include "engine/particles.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId SpellingMenu;
extern const ScreenId SpellingPlay;
}  // namespace screens

using namespace eng;

namespace {
// The opacity of an arrow at the end of its word list.
constexpr int kFaint = 150;

// The two word lists: "Monkey" and "Three" stand twice in the second, as written, and the
// raccoon is spelled right.
const char* const kCategory1[] = {"Cow",  "Bear", "Crow", "Deer", "Dove", "Fish", "Five", "Four", "Goat", "Hen",
                                  "Meat", "Lion", "Milk", "Nine", "One",  "Owl",  "Pig",  "Six",  "Ten",  "Two"};
const char* const kCategory2[] = {"Apple",  "Banana", "Bread",  "chick",  "Donkey",  "Eight",  "Hippo",
                                  "Horse",  "Juice",  "Monkey", "Monkey", "Panda",   "Parrot", "Three",
                                  "Potato", "Puppy",  "Puree",  "Rabbit", "Raccoon", "Rhino",  "Toucan",
                                  "Seven",  "Sheep",  "Three",  "Tiger"};

struct Places {
    Vec2 boxes[PlayAreaSpelling::kMaxLetters + 1];
    Vec2 scatter[PlayAreaSpelling::kMaxLetters + 1];
};
// Box places and scatter places by word length 3..7, entries [1..n]. Seven boxes fill the bottom
// row at the box picture's size; their letters scatter to both sides of the picture, clear of
// the boxes, the picture and the buttons.
constexpr Places kPlaces[PlayAreaSpelling::kMaxLetters + 1] = {
    {},
    {},
    {},
    {{{}, {330, 77}, {506, 79}, {673, 82}}, {{}, {247, 155}, {722, 250}, {283, 305}}},
    {{{}, {296, 76}, {455, 78}, {608, 80}, {761, 83}}, {{}, {236, 300}, {145, 155}, {763, 187}, {901, 94}}},
    {{{}, {222, 75}, {377, 78}, {526, 78}, {676, 76}, {827, 79}},
     {{}, {198, 292}, {915, 163}, {825, 302}, {123, 137}, {861, 444}}},
    {{{}, {144, 79}, {301, 78}, {453, 79}, {605, 79}, {751, 78}, {902, 82}},
     {{}, {200, 249}, {924, 376}, {806, 281}, {952, 97}, {136, 378}, {55, 292}}},
    {{{}, {90, 78}, {229, 80}, {369, 79}, {509, 78}, {650, 80}, {791, 79}, {932, 81}},
     {{}, {212, 236}, {916, 352}, {790, 262}, {150, 330}, {930, 220}, {58, 226}, {236, 462}}},
};

constexpr Color kLetterColour{0, 90, 156, 255};

ActionPtr flightTo(Vec2 home) { return Spawn(EaseBackOut(MoveTo(0.8f, home)), RotateTo(0.5f, 720)); }
}  // namespace

int PlayAreaSpelling::listLength(int category) {
    if (category == 1) return static_cast<int>(std::size(kCategory1));
    if (category == 2) return static_cast<int>(std::size(kCategory2));
    return 0;
}

bool PlayAreaSpelling::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    computeScaleFactors();

    if (whichCategory == 1)
        for (int i = 0; i < 20; ++i) wordList[i + 1] = kCategory1[i];
    if (whichCategory == 2)
        for (int i = 0; i < 25; ++i) wordList[i + 1] = kCategory2[i];
    // A word number outside the list shows no word rather than reading past the table.
    const std::string word = whichWord >= 0 && whichWord < 50 ? wordList[whichWord] : std::string();
    // The word shown is where the child is in its list, kept for the next time.
    if (progress::Place* place = progress::place(); place && !word.empty()) {
        place->spellingList = whichCategory;
        place->spellingWords[static_cast<std::size_t>(whichCategory)] = whichWord;
        progress::placeChanged();
    }

    background = addScaledSprite("Common_BG.png", 512, 384);
    wordPicture = addScaledSprite(word + ".png", 490, 416);

    letterText = word;
    slotText = word;
    addLetters();
    addButtons();

    callOnce(&PlayAreaSpelling::shuffleAlphabets, 0.5f);
    registerAllAtOnceListener();
    TouchOn();
    if (!word.empty()) narrator.instruct({wordVoice(), "voice/screen_spelling.mp3"}, Narrator::kTopRight);
    return true;
}

void PlayAreaSpelling::addLetters() {
    const int n = wordLength();
    for (int k = 1; k <= n; ++k) {
        letterBoxes[k] = addChild(Sprite::create("PlayArea_AlphabetBox.png"), 0);
        letterBoxes[k]->setScale(scalefactorx, scalefactory);
        letterLabels[k] = addChild(Label::create(std::string(1, letterText[k - 1]), "BradBunR.ttf", 80), 10);
        letterLabels[k]->setColor(kLetterColour);
        letterLabels[k]->setScale(scalefactorx, scalefactory);
        addControl(letterLabels[k]);
        slotLabels[k] = addChild(Label::create(std::string(1, slotText[k - 1]), "BradBunR.ttf ", 80), 10);
        slotLabels[k]->setColor(kLetterColour);
        slotLabels[k]->setScale(scalefactorx, scalefactory);
        slotLabels[k]->setVisible(false);
    }
    for (int k = 1; k <= n; ++k) {
        scatterPositions[k] = scaled(kPlaces[n].scatter[k]);
        letterBoxes[k]->setPosition(scaled(kPlaces[n].boxes[k]));
    }
    for (int k = 1; k <= n; ++k) {
        letterLabels[k]->setPosition(letterBoxes[k]->position());
        slotLabels[k]->setPosition(letterBoxes[k]->position());
    }
}

void PlayAreaSpelling::addButtons() {
    learnTitle = addScaledSprite("ply_Learn.png", 707, 595);
    backButton = addChild(Sprite::create("Btn_back.png"), 0);
    backButton->setPosition(59 * scalefactorx - static_cast<float>(i5_Width), 611 * scalefactory);
    backButton->setScale(scalefactorx, scalefactory);
    prevButton = addChild(Sprite::create("PrevBtn.png"), 0);
    prevButton->setPosition(99 * scalefactorx - static_cast<float>(1.5 * i5_Width), 450 * scalefactory);
    prevButton->setScale(scalefactorx, scalefactory);
    if (whichWord == 1) prevButton->setOpacity(kFaint);
    nextButton = addChild(Sprite::create("NextBtn.png"), 0);
    nextButton->setPosition(948 * scalefactorx + static_cast<float>(1.5 * i5_Width), 450 * scalefactory);
    nextButton->setScale(scalefactorx, scalefactory);
    if ((whichCategory == 1 && whichWord == 20) || (whichCategory == 2 && whichWord == 25))
        nextButton->setOpacity(kFaint);
    back_ = Button(backButton, *this).moves(Press::Dip).goesTo(screens::SpellingMenu);
    arrows_[0] = arrowButton(prevButton, -1);
    arrows_[1] = arrowButton(nextButton, +1);
}

Button PlayAreaSpelling::arrowButton(Sprite* arrow, int step) {
    // Only its opacity and the board decide: unlike the press-step rule, an arrow still swelling
    // takes another press.
    return Button(arrow, *this)
        .when([this, arrow] { return arrow->opacity() == kOpaque && !boardBusy(); })
        .calls([this, arrow, step] {
            whichWord += step;
            arrow->runAction(
                Sequence(ScaleTo(0.3f, factorX(1.1), factorY(1.1)), ScaleTo(0.3f, scalefactorx, scalefactory)));
        })
        .goesToWithoutFade(screens::SpellingPlay);
}

void PlayAreaSpelling::shuffleAlphabets() {
    const int n = wordLength();
    if (n == 0) return;  // no word, nothing to scatter (and no modulo by zero)
    // Letters keep their scatter place once it is unique; colliding ones are drawn again.
    drawDistinct(shuffleOrder, orderKept, n, static_cast<unsigned>(n), duplicateCount,
                 [this] { debugLog("Counter:%d", duplicateCount); });

    for (int k = 1; k <= n; ++k) {
        debugLog("Final Count[%d]:%d", k, shuffleOrder[k]);
        homePositions[k] = scatterPositions[shuffleOrder[k]];
        // A letter tapped into its box before the scatter stays there: it can never be picked
        // again, so flying it out would leave it outside its box for good.
        if (letterLabels[k]->opacity() != kPlaced) letterLabels[k]->runAction(flightTo(homePositions[k]));
    }
}

void PlayAreaSpelling::touchBegan(Vec2 p) {
    back_.press(p);
    const int n = wordLength();
    for (int k = 1; k <= n; ++k) {
        if (grabs(letterLabels[k], p) && letterLabels[k]->opacity() == kOpaque && !boardBusy()) {
            playEffect("category_selection_1.mp3");
            narrator.say({std::string("voice/letter_") + static_cast<char>(std::toupper(letterText[k - 1])) + ".mp3"});
            selectedLetter = k;
            isDragging = true;
            break;
        }
    }
    if (!isDragging && wordPicture->boundingBox().contains(p)) narrator.say({wordVoice()});
    pressFirst(arrows_, p);
}

void PlayAreaSpelling::touchMoved(Vec2 p) {
    if (!isDragging) return;
    const float lift = isIphone5 ? 80 * scalefactory : 40 * scalefactory;
    letterLabels[selectedLetter]->setPosition(p.x, p.y + lift);
}

void PlayAreaSpelling::touchEnded(Vec2) {
    if (!isDragging) return;
    const int n = wordLength();
    Label* L = letterLabels[selectedLetter];
    for (int p = 1; p <= n; ++p) {
        // A filled slot has shrunk to a point; it is no longer free, so a second letter of the
        // same character goes to the next box that holds it.
        const bool free = slotLabels[p]->scaleX() != 0;
        if (!free || !L->boundingBox().intersects(slotLabels[p]->boundingBox()) ||
            letterText[selectedLetter - 1] != slotText[p - 1])
            continue;
        placeLetter(L, p);
        break;
    }
    if (L->opacity() != kPlaced) {
        playEffect("wrong.mp3");
        isDragging = false;
        L->runAction(flightTo(homePositions[selectedLetter]));
    }
    if (placedCount == n) {
        background->runAction(DelayTime(10.0f));
        playEffect("level_complete.mp3");
        progress::count(progress::Activity::Spelling);
        ParticleSystem* fireworks = addChild(ParticleSystem::create("endLevelFireworks.plist"), 10);
        fireworks->setScale(scalefactorx, scalefactory);
        fireworks->setPosition(wordPicture->x(), wordPicture->y() - 30 * scalefactory);
        // Read aloud says the word spelt and praises it before the next word comes.
        narrator.say({"voice/spelled_" + letterText + ".mp3"});
        callOnce(&PlayAreaSpelling::showNext, std::max(0.5f, narrator.praise("level_complete.mp3")));
    }
}

void PlayAreaSpelling::placeLetter(Label* L, int p) {
    playEffect("right.mp3");
    isDragging = false;
    ++placedCount;
    slotLabels[p]->setScale(0);
    // A letter caught while still in flight (just leaving its box at the scatter, or on its
    // way home) would be carried on out of the box by that flight: it ends here, upright.
    if (L->numberOfRunningActions() > 0) {
        L->stopAllActions();
        L->setRotation(720);
    }
    L->setScale(factorX(1.3), factorY(1.3));
    L->runAction(ScaleTo(0.2f, scalefactorx, scalefactory));
    L->setOpacity(kPlaced);
    L->setPosition(letterBoxes[p]->position());
    ParticleSystem* sparkle = addChild(ParticleSystem::create("decorateParticle.plist"), 10);
    sparkle->setScale(scalefactorx, scalefactory);
    sparkle->setPosition(L->x(), L->y() - 30 * scalefactory);
}

std::string PlayAreaSpelling::wordVoice() const { return "voice/word_" + letterText + ".mp3"; }

void PlayAreaSpelling::showNext() {
    if ((whichCategory == 1 && whichWord < 20) || (whichCategory == 2 && whichWord < 25)) {
        ++whichWord;
        goToWithoutFade(screens::SpellingPlay);
    }
}

void PlayAreaSpelling::backKeyReleased() { goTo(screens::SpellingMenu); }
