#include "menus/MainScreenView.h"

#include "app/host_bridge.h"
#include "engine/action.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
}  // namespace screens

using namespace eng;

namespace {
// The gate and the corner: above the more-games button, over everything of the screen.
constexpr int kGateZ = 30;
}  // namespace

bool MainScreenView::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::cacheInterstitial();
    computeScaleFactors();
    touchLogCounter = 1;
    registerAllAtOnceListener();
    TouchOn();

    background = addWindowBackground("Main_ms_bg.png");

    playButton = addScaledSprite("Main_ms_Play.png", 546, 256);

    moreGamesButton = addScaledSprite("MS_MoreGames.png", 68, 702, 20);

    // 4.8 s: two bounces, a pause, three hops on the spot, a longer pause.
    const float upX = factorX(1.1), upY = factorY(1.1);
    playButton->runAction(
        RepeatForever(Sequence(ScaleTo(0.2f, upX, upY), ScaleTo(0.2f, scalefactorx, scalefactory),
                               ScaleTo(0.2f, upX, upY), ScaleTo(0.2f, scalefactorx, scalefactory), DelayTime(1.0f),
                               JumpTo(1.0f, {546 * scalefactorx, 256 * scalefactory}, 30, 3), DelayTime(2.0f))));

    moreGamesButton->runAction(restingPulse());

    play_ = Button(playButton, *this)
                .once()
                .sound("play_btn_click.mp3")
                .moves(Press::Dip, 0.95)
                .goesTo(screens::ActivityMenu);
    moreGames_ = Button(moreGamesButton, *this).calls([this] {
        narrator.coverSpeaker(true);
        grownUpGate = addChild(
            GrownUpGate::create(scalefactorx, scalefactory, [this](GrownUpGate::Outcome o) { gateClosed(o); }), kGateZ);
    });
    narrator.instruct({"voice/screen_title.mp3"}, Narrator::kTopRight);
    return true;
}

void MainScreenView::touchEnded(Vec2 location) {
    // While the gate or the corner is open it takes every touch; nothing beneath it is pressed.
    if (grownUpGate || grownUpsCorner) {
        if (grownUpGate) grownUpGate->touchEnded(location);
        else grownUpsCorner->touchEnded(location);
        logTouchPoint(touchLogCounter, location);
        return;
    }
    play_.press(location);
    moreGames_.press(location);
    logTouchPoint(touchLogCounter, location);
}

void MainScreenView::gateClosed(GrownUpGate::Outcome outcome) {
    grownUpGate = nullptr;
    if (outcome != GrownUpGate::Outcome::Passed) return narrator.coverSpeaker(false);
    grownUpsCorner = addChild(
        GrownUpsCorner::create(scalefactorx, scalefactory, [this](GrownUpsCorner::Outcome) { cornerClosed(); }),
        kGateZ);
}

void MainScreenView::cornerClosed() {
    grownUpsCorner = nullptr;
    narrator.coverSpeaker(false);
    // The screen is handed back to the child: with read aloud on (perhaps only just switched on),
    // the title says again what to do.
    narrator.instruct({"voice/screen_title.mp3"}, Narrator::kTopRight, 0);
}

void MainScreenView::backKeyReleased() {
    if (grownUpGate) return grownUpGate->dismiss();
    if (grownUpsCorner) return grownUpsCorner->dismiss();
    stopAllEffects();
    unscheduleAll();
    Engine::get().end();
}
