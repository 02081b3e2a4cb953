#include "menus/MainScreenView.h"

#include "app/host_bridge.h"
#include "engine/action.h"

using namespace eng;

namespace {
// The maker's developer page on the application store's web host.
constexpr const char* kStoreLink = "https://play.google.com/store/apps/developer?id=Pebblyn&hl=en";
}  // namespace

bool MainScreenView::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::cacheInterstitial();
    computeScaleFactors();
    touchLogCounter = 1;
    registerAllAtOnceListener();
    TouchOn();

    background = addChild(Sprite::create("Main_ms_bg.png"), 0);
    background->setPosition(512 * scalefactorx, 384 * scalefactory);
    background->setScaleX(scalefactorx);
    background->setScaleY(scalefactory);

    playButton = addScaledSprite("Main_ms_Play.png", 546, 256);

    moreGamesButton = addScaledSprite("MS_MoreGames.png", 68, 702, 20);

    // 4.8 s: two bounces, a pause, three hops on the spot, a longer pause.
    const float upX = static_cast<float>(1.1 * scalefactorx), upY = static_cast<float>(1.1 * scalefactory);
    playButton->runAction(RepeatForever(Sequence(
        ScaleTo(0.2f, upX, upY), ScaleTo(0.2f, scalefactorx, scalefactory), ScaleTo(0.2f, upX, upY),
        ScaleTo(0.2f, scalefactorx, scalefactory), DelayTime(1.0f),
        JumpTo(1.0f, {546 * scalefactorx, 256 * scalefactory}, 30, 3), DelayTime(2.0f))));

    // 2.4 s: rests flattened, then stretches and squashes once.
    moreGamesButton->runAction(RepeatForever(Sequence(
        DelayTime(2.0f),
        ScaleTo(0.2f, static_cast<float>(1.1 * scalefactorx), static_cast<float>(1.05 * scalefactory)),
        ScaleTo(0.2f, scalefactorx, static_cast<float>(0.95 * scalefactory)))));
    return true;
}

void MainScreenView::touchEnded(Vec2 location) {
    if (playButton->boundingBox().contains(location) && playButton->tag() != 10) {
        playButton->setTag(10);
        playEffect("play_btn_click.mp3");
        playButton->runAction(Sequence(
            ScaleTo(0.2f, static_cast<float>(0.95 * scalefactorx), static_cast<float>(0.95 * scalefactory)),
            ScaleTo(0.2f, scalefactorx, scalefactory)));
        goTo(ScreenId::ActivityMenu);
    }
    if (moreGamesButton->boundingBox().contains(location)) {
        playEffect("click.mp3");
        Engine::get().openURL(kStoreLink);
    }
    debugLog("form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", touchLogCounter, static_cast<double>(location.x),
             static_cast<double>(location.y));
    ++touchLogCounter;
}

void MainScreenView::backKeyReleased() {
    stopAllEffects();
    unscheduleAll();
    Engine::get().end();
}
