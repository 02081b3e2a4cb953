#include "menus/MainScreenView.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "app/progress.h"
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

    // With two or more children added the children choose first; the two share one latch.
    const auto choosing = [] { return family.children.size() >= 2; };
    play_ = Button(playButton, *this)
                .once()
                .when([choosing] { return !choosing(); })
                .sound("play_btn_click.mp3")
                .moves(Press::Dip, 0.95)
                .goesTo(screens::ActivityMenu);
    chooseChild_ = Button(playButton, *this)
                       .once()
                       .when(choosing)
                       .sound("play_btn_click.mp3")
                       .moves(Press::Dip, 0.95)
                       .calls([this] {
                           childChoice = addChild(
                               ChildChoice::create(scalefactorx, scalefactory, [this](int c) { childChosen(c); }),
                               kGateZ);
                       });
    moreGames_ = Button(moreGamesButton, *this).calls([this] {
        narrator.coverSpeaker(true);
        grownUpGate = addChild(
            GrownUpGate::create(scalefactorx, scalefactory, [this](GrownUpGate::Outcome o) { gateClosed(o); }), kGateZ);
    });
    narrator.instruct({"voice/screen_title.mp3"}, Narrator::kTopRight);
    return true;
}

void MainScreenView::touchEnded(Vec2 location) {
    // While the gate, the corner or the children's choice is open it takes every touch; nothing
    // beneath it is pressed.
    if (grownUpGate || grownUpsCorner || childChoice) {
        if (grownUpGate) grownUpGate->touchEnded(location);
        else if (grownUpsCorner) grownUpsCorner->touchEnded(location);
        else childChoice->touchEnded(location);
        logTouchPoint(touchLogCounter, location);
        return;
    }
    play_.press(location);
    chooseChild_.press(location);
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

void MainScreenView::childChosen(int child) {
    childChoice = nullptr;
    if (child < 0) {
        // Back to the title as it was: the play button takes a press again.
        playButton->setTag(0);
        return;
    }
    progress::choose(child);
    goTo(screens::ActivityMenu);
}

void MainScreenView::backKeyReleased() {
    if (childChoice) return childChoice->dismiss();
    if (grownUpGate) return grownUpGate->dismiss();
    if (grownUpsCorner) return grownUpsCorner->dismiss();
    stopAllEffects();
    unscheduleAll();
    Engine::get().end();
}
