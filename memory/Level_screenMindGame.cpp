#include "memory/Level_screenMindGame.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "app/progress.h"
#include "app/screens.h"
#include "engine/action.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId MemoryBoard;
extern const ScreenId SettingsPanel;
extern const ScreenId ActivityMenu;
}  // namespace screens

using namespace eng;

namespace {
// The four board choices in one column, easiest on top; row i - 1 is choice i, the value it
// writes to game_mode.
constexpr MenuTile kChoices[4] = {
    {{500, 533}, "play_target_1.png", screens::MemoryBoard},
    {{500, 417}, "play_target_2.png", screens::MemoryBoard},
    {{500, 301}, "play_target_3.png", screens::MemoryBoard},
    {{500, 183}, "play_target_4.png", screens::MemoryBoard},
};
// The star that marks the board chosen last time stands left of its choice, clear of the
// choice's 400 units of width.
constexpr float kStarLeftOf = 250;
}  // namespace

bool Level_screenMindGame::init() {
    if (!Screen::init()) return false;
    if (auto panel = makeScreen(screens::SettingsPanel)) addChild(std::move(panel), 1000);
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();
    host::showInterstitial();

    background = addWindowBackground("lvl_BGMindGame.png");

    for (int i = 1; i <= 4; ++i) {
        playTargets[i] = addChild(Sprite::create(kChoices[i - 1].picture), 0);
        playTargets[i]->setScale(scalefactorx, scalefactory);
        // Choice i pulses once every 3·i + 0.4 s, the first time 3·i s after opening.
        playTargets[i]->runAction(RepeatForever(Sequence(DelayTime(3.0f * i), pressScale(Press::Dip))));
    }
    for (int i = 1; i <= 4; ++i) {
        playTargets[i]->setPosition(scaled(kChoices[i - 1].place));
        targets_[i - 1] = Button(playTargets[i], *this)
                              .sound("button_click.mp3")
                              .moves(Press::Settle)
                              .calls([i] {
                                  game_mode = i;
                                  if (progress::Place* place = progress::place()) {
                                      place->memoryBoard = i;
                                      progress::placeChanged();
                                  }
                              })
                              .goesTo(kChoices[i - 1].opens);
    }

    if (isIphone5) {
        setScaleX(0.9f);
        background->setScaleX(1.32f);
    }
    markRememberedBoard();
    narrator.instruct({"voice/screen_memory_menu.mp3"}, Narrator::kTopRight);
    return true;
}

void Level_screenMindGame::markRememberedBoard() {
    progress::Place* place = progress::place();
    if (!place || place->memoryBoard == 0) return;
    if (place->memoryBoard < 1 || place->memoryBoard > 4) {
        progress::placeGone("in the memory menu (board " + std::to_string(place->memoryBoard) + ")");
        place->memoryBoard = 0;
        progress::placeChanged();
        return;
    }
    const eng::Vec2 choice = kChoices[place->memoryBoard - 1].place;
    rememberedStar = addScaledSprite("corner_star.png", choice.x - kStarLeftOf, choice.y);
}

// The argument is ignored; the buttons are tested against touchPoint instead.
void Level_screenMindGame::touchEnded(Vec2) {
    pressEach(targets_, touchPoint);
    debugLog("scalefactorx* %2.0f  scalefactory* %2.0f", static_cast<double>(touchPoint.x),
             static_cast<double>(touchPoint.y));
}

void Level_screenMindGame::backKeyReleased() { goTo(screens::ActivityMenu); }
