#include "menus/All_LevelScreen.h"

#include <iterator>

#include "app/globals.h"
#include "app/host_bridge.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId MemoryMenu;
extern const ScreenId LetterMenu;
extern const ScreenId SpellingMenu;
extern const ScreenId NumberMenu;
extern const ScreenId Title;
}  // namespace screens

using namespace eng;

namespace {
// The four activity tiles in two rows: memory pairs and word tracing above, spelling and numbers
// below. Row i - 1 is tile i, and i is what the tile writes to Current_level.
constexpr MenuTile kTiles[] = {
    {{304, 554}, "main_lvl1.png", screens::MemoryMenu},
    {{713, 555}, "main_lvl2.png", screens::LetterMenu},
    {{311, 241}, "main_lvl3.png", screens::SpellingMenu},
    {{725, 245}, "main_lvl4.png", screens::NumberMenu},
};
}  // namespace

std::span<const MenuTile> All_LevelScreen::tileTable() { return kTiles; }

bool All_LevelScreen::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::showInterstitial();
    computeScaleFactors();
    touchLogCounter = 1;
    registerAllAtOnceListener();
    TouchOn();

    background = addWindowBackground("Main_lvlbg.png");

    const int count = static_cast<int>(std::size(kTiles));
    tilePositions.assign(count + 1, {});
    activityTiles.assign(count + 1, nullptr);
    for (int i = 1; i <= count; ++i) tilePositions[i] = scaled(kTiles[i - 1].place);
    for (int i = 1; i <= count; ++i) {
        activityTiles[i] = addChild(Sprite::create(kTiles[i - 1].picture), 10);
        activityTiles[i]->setPosition(tilePositions[i]);
        activityTiles[i]->setScale(scalefactorx, scalefactory);
    }
    // One choice per visit: every tile latches on tile 1, and a tile does not move when pressed.
    for (int i = 1; i <= count; ++i)
        tiles_.push_back(Button(activityTiles[i], *this)
                             .once(activityTiles[1])
                             .calls([i] { Current_level = i; })
                             .goesTo(kTiles[i - 1].opens));

    backButton = addScaledSprite("Setting_2.png", 63, 702, 20);
    backButton->runAction(restingPulse());
    back_ = Button(backButton, *this).once().moves(Press::Dip, 0.95).goesTo(screens::Title);
    narrator.instruct({"voice/screen_activities.mp3"}, Narrator::kTopRight);
    return true;
}

void All_LevelScreen::touchEnded(Vec2 location) {
    back_.press(location);
    pressEach(tiles_, location);
    logTouchPoint(touchLogCounter, location);
}

void All_LevelScreen::backKeyReleased() { goTo(screens::Title); }
