#include "spelling/LevelScreenSpellingLearn.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "app/progress.h"
#include "engine/action.h"
#include "spelling/PlayAreaSpelling.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId SpellingPlay;
extern const ScreenId ActivityMenu;
}  // namespace screens

using namespace eng;

namespace {
// The six animals stand along the bottom edge; animals 3..6 carry a blinking eye, placed in the
// animal's own unscaled coordinates.
constexpr Vec2 kAnimals[7] = {{}, {61, 50}, {234, 155}, {444, 74}, {700, 91}, {903, 79}, {1022, 97}};
constexpr Vec2 kEyes[7] = {{}, {}, {}, {152, 197}, {121, 272}, {91, 231}, {62, 166}};
// The two category panels one above the other, each with its picture a little off its centre;
// row j - 1 is category j, the word list the picture starts.
struct Category {
    Vec2 panel;  // design point
    MenuTile picture;
};
constexpr Category kCategories[2] = {
    {{512, 561}, {{519, 547}, "level_1.png", screens::SpellingPlay}},
    {{512, 398}, {{523, 387}, "level_2.png", screens::SpellingPlay}},
};

// The word list j opens at: the word the child left it at when that is remembered, else the
// first. A word the list no longer holds is forgotten.
int resumedWord(int j) {
    progress::Place* place = progress::place();
    const auto list = static_cast<std::size_t>(j);
    if (!place || place->spellingWords[list] == 0) return 1;
    const int word = place->spellingWords[list];
    if (word <= PlayAreaSpelling::listLength(j)) return word;
    progress::placeGone("in spelling list " + std::to_string(j) + " (word " + std::to_string(word) + ")");
    place->spellingWords[list] = 0;
    progress::placeChanged();
    return 1;
}
}  // namespace

bool LevelScreenSpellingLearn::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::showInterstitial();
    computeScaleFactors();
    registerAllAtOnceListener();

    background = addScaledSprite("Common_BG.png", 512, 384);

    addAnimals();

    for (int j = 1; j <= 2; ++j) {
        const MenuTile& tile = kCategories[j - 1].picture;
        categoryPanels[j] = addChild(Sprite::create("leve_pannel.png"), 0);
        categoryPanels[j]->setPosition(scaled(kCategories[j - 1].panel));
        categoryButtons[j] = addChild(Sprite::create(tile.picture), 0);
        categoryButtons[j]->setPosition(scaled(tile.place));
        categories_[j - 1] = Button(categoryButtons[j], *this)
                                 .moves(Press::Dip)
                                 .calls([j] {
                                     whichCategory = j;
                                     whichWord = resumedWord(j);
                                 })
                                 .goesTo(tile.opens);
    }

    backButton = addScaledSprite("Btn_back.png", 59, 611);
    back_ = Button(backButton, *this).moves(Press::Dip).goesTo(screens::ActivityMenu);

    // Each overlay is shown for 0.2 s and hidden for i · 0.3 s in turn, starting visible.
    for (int i = 3; i <= 6; ++i)
        eyeBlinkSprites[i]->runAction(
            RepeatForever(Sequence(DelayTime(static_cast<float>(i * 0.3)), Show(), DelayTime(0.2f), Hide())));
    callEvery(&LevelScreenSpellingLearn::cow_ear_animation, 0.5f);
    narrator.instruct({"voice/screen_spelling_menu.mp3"}, Narrator::kTopRight);
    return true;
}

void LevelScreenSpellingLearn::addAnimals() {
    for (int i = 1; i <= 6; ++i) {
        animalSprites[i] = addChild(Sprite::create(assetName("ms_animal_%d.png", i)), 0);
        animalSprites[i]->setPosition(scaled(kAnimals[i]));
        if (i >= 3) {
            eyeBlinkSprites[i] = animalSprites[i]->addChild(Sprite::create(assetName("img_eyeBlink_%d.png", i)), 0);
            eyeBlinkSprites[i]->setPosition(kEyes[i]);
        }
    }
    cowEarSprite = animalSprites[2]->addChild(Sprite::create("Cow-ear-1.png"), -1);
    cowEarSprite->setPosition(196, 231);
    pigLipSprite = animalSprites[3]->addChild(Sprite::create("Pig-lip-1.png"), 2);
    pigLipSprite->setPosition(131, 129);
}

void LevelScreenSpellingLearn::cow_ear_animation() {
    ++earFrameCounter;
    cowEarSprite->setTexture(assetName("Cow-ear-%d.png", earFrameCounter));
    pigLipSprite->setTexture(assetName("Pig-lip-%d.png", earFrameCounter));
    if (earFrameCounter == 2) earFrameCounter = 0;
}

// The back button answers the finger going down, the categories its lifting.
void LevelScreenSpellingLearn::touchBegan(Vec2 location) { back_.press(location); }

void LevelScreenSpellingLearn::touchEnded(Vec2 location) { pressEach(categories_, location); }

void LevelScreenSpellingLearn::backKeyReleased() { goTo(screens::ActivityMenu); }
