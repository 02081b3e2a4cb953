#include "memory/Level_screenMindGame.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "app/screen_table.h"
#include "engine/action.h"

using namespace eng;

namespace {
// The four board choices in one column, easiest on top.
constexpr float kTargetX = 500;
constexpr float kTargetY[5] = {0, 533, 417, 301, 183};
}  // namespace

bool Level_screenMindGame::init() {
    if (!Screen::init()) return false;
    if (auto panel = makeScreen(ScreenId::SettingsPanel)) addChild(std::move(panel), 1000);
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("lvl_BGMindGame.png");

    for (int i = 1; i <= 4; ++i) {
        playTargets[i] = addChild(Sprite::create(assetName("play_target_%d.png", i)), 0);
        playTargets[i]->setScale(scalefactorx, scalefactory);
        // Choice i pulses once every 3·i + 0.4 s, the first time 3·i s after opening.
        playTargets[i]->runAction(RepeatForever(Sequence(DelayTime(3.0f * i), pressScale(Press::Dip))));
    }
    for (int i = 1; i <= 4; ++i) playTargets[i]->setPosition(kTargetX * scalefactorx, kTargetY[i] * scalefactory);

    if (isIphone5) {
        setScaleX(0.9f);
        background->setScaleX(1.32f);
    }
    return true;
}

void Level_screenMindGame::touchEnded(Vec2) {
    for (int i = 1; i <= 4; ++i) {
        if (!playTargets[i]->boundingBox().contains(touchPoint)) continue;
        game_mode = i;
        playEffect("button_click.mp3");
        playTargets[i]->runAction(pressScale(Press::Settle));
        goTo(ScreenId::MemoryBoard);
    }
    debugLog("scalefactorx* %2.0f  scalefactory* %2.0f", static_cast<double>(touchPoint.x),
             static_cast<double>(touchPoint.y));
}

void Level_screenMindGame::backKeyReleased() { goTo(ScreenId::ActivityMenu); }
