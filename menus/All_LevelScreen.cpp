#include "menus/All_LevelScreen.h"

#include "app/globals.h"
#include "app/host_bridge.h"

using namespace eng;

namespace {
// The four activity tiles in two rows: memory pairs and word tracing above, spelling and numbers below.
constexpr Vec2 kTilePlaces[5] = {{}, {304, 554}, {713, 555}, {311, 241}, {725, 245}};
}  // namespace

bool All_LevelScreen::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::showInterstitial();
    computeScaleFactors();
    touchLogCounter = 1;
    registerAllAtOnceListener();
    TouchOn();

    background = addWindowBackground("Main_lvlbg.png");

    for (int i = 1; i <= 4; ++i) tilePositions[i] = scaled(kTilePlaces[i]);
    for (int i = 1; i <= 4; ++i) {
        activityTiles[i] = addChild(Sprite::create(assetName("main_lvl%d.png", i)), 10);
        activityTiles[i]->setPosition(tilePositions[i]);
        activityTiles[i]->setScale(scalefactorx, scalefactory);
    }

    backButton = addScaledSprite("Setting_2.png", 63, 702, 20);
    backButton->runAction(restingPulse());
    return true;
}

void All_LevelScreen::touchEnded(Vec2 location) {
    if (backButton->boundingBox().contains(location) && backButton->tag() != kTagPressed) {
        backButton->setTag(kTagPressed);
        playEffect("click.mp3");
        backButton->runAction(pressScale(Press::Dip, 0.95));
        goTo(ScreenId::Title);
    }
    for (int i = 1; i <= 4; ++i) {
        if (activityTiles[i]->boundingBox().contains(location) && activityTiles[1]->tag() != kTagPressed) {
            activityTiles[1]->setTag(kTagPressed);
            Current_level = i;
            playEffect("click.mp3");
            openTile(i);
        }
    }
    logTouchPoint(touchLogCounter, location);
}

void All_LevelScreen::openTile(int i) {
    switch (i) {
    case 1: return goTo(ScreenId::MemoryMenu);
    case 2: return goTo(ScreenId::LetterMenu);
    case 3: return goTo(ScreenId::SpellingMenu);
    case 4: return goTo(ScreenId::NumberMenu);
    }
}

void All_LevelScreen::backKeyReleased() { goTo(ScreenId::Title); }
