#include "numbers/LevelScreenMath.h"

#include "app/host_bridge.h"
#include "app/progress.h"
#include "app/screens.h"
#include "engine/action.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId LearnNumbers;
extern const ScreenId Counting;
extern const ScreenId Addition;
extern const ScreenId Subtraction;
extern const ScreenId Comparison;
extern const ScreenId Pattern;
extern const ScreenId Ordering;
extern const ScreenId NumberTracing;
extern const ScreenId SettingsPanel;
extern const ScreenId ActivityMenu;
}  // namespace screens

using namespace eng;

namespace {
// Tiles 1..8 in order, row i - 1 for tile i: page 1 first, page 2 in the same places; tile 3
// stands two units right of tile 7.
constexpr MenuTile kTiles[8] = {
    {{293, 520}, "Level_img_1.png", screens::LearnNumbers}, {{730, 520}, "Level_img_2.png", screens::Counting},
    {{295, 161}, "Level_img_3.png", screens::Addition},     {{730, 161}, "Level_img_4.png", screens::Subtraction},
    {{293, 520}, "Level_img_5.png", screens::Comparison},   {{730, 520}, "Level_img_6.png", screens::Pattern},
    {{293, 161}, "Level_img_7.png", screens::Ordering},     {{730, 161}, "Level_img_8.png", screens::NumberTracing},
};
}  // namespace

bool LevelScreenMath::init() {
    if (!Screen::init()) return false;
    if (auto panel = makeScreen(screens::SettingsPanel)) addChild(std::move(panel), 100);
    playEffect("Select a level.mp3");
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("bg_main_ipad.png");

    addTiles();

    nextButton = addUniformSprite("btn_next.png", 952, 328);
    nextButton->setOpacity(kOpaque);

    prevButton = addUniformSprite("btn_prev.png", 51, 328);
    prevButton->setOpacity(0);
    // The arrow pressed turns invisible at once and pulses on: both keep it from a second press.
    arrows_[0] = Button(nextButton, *this).whenOpaque(kPressableOpacity).moves(Press::Pulse, 1.1).calls([this] {
        turnPage(true);
    });
    arrows_[1] = Button(prevButton, *this).whenOpaque(kPressableOpacity).moves(Press::Pulse, 1.1).calls([this] {
        turnPage(false);
    });
    openRememberedPage();
    narrator.keepInstruction({"Select a level.mp3"}, Narrator::kTopRight);
    return true;
}

void LevelScreenMath::openRememberedPage() {
    progress::Place* place = progress::place();
    if (!place || place->numberPage == 0 || place->numberPage == 1) return;
    if (place->numberPage != 2) {
        progress::placeGone("in the number menu (page " + std::to_string(place->numberPage) + ")");
        place->numberPage = 0;
        progress::placeChanged();
        return;
    }
    // Page 2 as page 1 is shown when the menu opens: at the screen's scale, its arrow back shown.
    nextButton->setOpacity(0);
    prevButton->setOpacity(kOpaque);
    for (int i = 1; i <= 4; ++i) levelTiles[i]->setScale(0);
    for (int i = 5; i <= 8; ++i) levelTiles[i]->setScale(scalefactorx, scalefactory);
}

void LevelScreenMath::addTiles() {
    for (int i = 1; i <= 8; ++i) {
        levelTiles[i] = addChild(Sprite::create(kTiles[i - 1].picture), 0);
        levelTiles[i]->setScale(scalefactoravg);
        if (i <= 4) levelTiles[i]->setScale(scalefactorx, scalefactory);
        else levelTiles[i]->setScale(0);
    }
    for (int i = 1; i <= 8; ++i) levelTiles[i]->setPosition(scaled(kTiles[i - 1].place));
    // A tile cuts the menu's spoken prompt short before its click; one of the page not shown
    // (scale 0) takes no press.
    for (int i = 1; i <= 8; ++i)
        tiles_[i - 1] = Button(levelTiles[i], *this)
                            .whenShown()
                            .silencesFirst()
                            .moves(Press::Pulse, 1.1)
                            .goesToWithoutFade(kTiles[i - 1].opens);
}

void LevelScreenMath::hideTile(Sprite* tile) {
    // A page turned back within 0.2 s is still growing: stopped here, it cannot grow back over
    // the page now shown and take its touches.
    tile->stopAllActions();
    tile->setScale(0);
}

void LevelScreenMath::turnPage(bool toSecond) {
    if (progress::Place* place = progress::place()) {
        place->numberPage = toSecond ? 2 : 1;
        progress::placeChanged();
    }
    nextButton->setOpacity(toSecond ? 0 : kOpaque);
    prevButton->setOpacity(toSecond ? kOpaque : 0);
    for (int i = 1; i <= 8; ++i)
        if ((i > 4) != toSecond) hideTile(levelTiles[i]);
    for (int i = 1; i <= 8; ++i)
        if ((i > 4) == toSecond) levelTiles[i]->runAction(ScaleTo(0.2f, scalefactoravg));
}

void LevelScreenMath::touchEnded(Vec2 location) {
    pressFirst(arrows_, location);
    pressEach(tiles_, location);
}

void LevelScreenMath::backKeyReleased() { goTo(screens::ActivityMenu); }
