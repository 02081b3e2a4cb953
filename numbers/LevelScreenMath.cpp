#include "numbers/LevelScreenMath.h"

#include "app/host_bridge.h"
#include "app/screen_table.h"
#include "engine/action.h"

using namespace eng;

namespace {
// Tiles 1..8: page 1 on top, page 2 in the same places; tile 3 stands two units right of tile 7.
constexpr Vec2 kTilePlaces[9] = {{},         {293, 520}, {730, 520}, {295, 161}, {730, 161},
                                 {293, 520}, {730, 520}, {293, 161}, {730, 161}};
}  // namespace

bool LevelScreenMath::init() {
    if (!Screen::init()) return false;
    if (auto panel = makeScreen(ScreenId::SettingsPanel)) addChild(std::move(panel), 100);
    playEffect("Select a level.mp3");
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("bg_main_ipad.png");

    for (int i = 1; i <= 8; ++i) {
        levelTiles[i] = addChild(Sprite::create(assetName("Level_img_%d.png", i)), 0);
        levelTiles[i]->setScale(scalefactoravg);
        if (i <= 4) levelTiles[i]->setScale(scalefactorx, scalefactory);
        else levelTiles[i]->setScale(0);
    }
    for (int i = 1; i <= 8; ++i) levelTiles[i]->setPosition(scaled(kTilePlaces[i]));

    nextButton = addUniformSprite("btn_next.png", 952, 328);
    nextButton->setOpacity(kOpaque);

    prevButton = addUniformSprite("btn_prev.png", 51, 328);
    prevButton->setOpacity(0);
    return true;
}

void LevelScreenMath::hideTile(Sprite* tile) {
    // A page turned back within 0.2 s is still growing: stopped here, it cannot grow back over
    // the page now shown and take its touches.
    tile->stopAllActions();
    tile->setScale(0);
}

void LevelScreenMath::touchEnded(Vec2 location) {
    if (nextButton->boundingBox().contains(location) && isPressable(nextButton)) {
        playEffect("click.mp3");
        nextButton->setOpacity(0);
        prevButton->setOpacity(kOpaque);
        // Runs while the arrow is already invisible; it keeps the arrow from a second press.
        nextButton->runAction(pressScale(Press::Pulse, 1.1));
        for (int i = 1; i <= 4; ++i) hideTile(levelTiles[i]);
        for (int i = 5; i <= 8; ++i) levelTiles[i]->runAction(ScaleTo(0.2f, scalefactoravg));
    } else if (prevButton->boundingBox().contains(location) && isPressable(prevButton)) {
        playEffect("click.mp3");
        nextButton->setOpacity(kOpaque);
        prevButton->setOpacity(0);
        prevButton->runAction(pressScale(Press::Pulse, 1.1));
        for (int i = 5; i <= 8; ++i) hideTile(levelTiles[i]);
        for (int i = 1; i <= 4; ++i) levelTiles[i]->runAction(ScaleTo(0.2f, scalefactoravg));
    }

    for (int i = 1; i <= 8; ++i) {
        if (levelTiles[i]->boundingBox().contains(location) && levelTiles[i]->scaleX() != 0) {
            stopAllEffects();
            playEffect("click.mp3");
            levelTiles[i]->runAction(pressScale(Press::Pulse, 1.1));
            openLevel(i);
        }
    }
}

void LevelScreenMath::openLevel(int i) {
    switch (i) {
    case 1: return goToWithoutFade(ScreenId::LearnNumbers);
    case 2: return goToWithoutFade(ScreenId::Counting);
    case 3: return goToWithoutFade(ScreenId::Addition);
    case 4: return goToWithoutFade(ScreenId::Subtraction);
    case 5: return goToWithoutFade(ScreenId::Comparison);
    case 6: return goToWithoutFade(ScreenId::Pattern);
    case 7: return goToWithoutFade(ScreenId::Ordering);
    case 8: return goToWithoutFade(ScreenId::NumberTracing);
    }
}

void LevelScreenMath::backKeyReleased() { goTo(ScreenId::ActivityMenu); }
