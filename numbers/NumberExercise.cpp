/*
 * Supplies the steps an exercise's init strings together; openExercise goes before the sprites, as
 * it computes the scale factors used to place them.
 */
#include "numbers/NumberExercise.h"

#include "app/host_bridge.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId NumberMenu;
}  // namespace screens

void NumberExercise::openExercise(const char* titleSound) {
    // With a null title both the sound and the kept instruction are left to the exercise, as in
    // Learn_view.
    if (titleSound) playEffect(titleSound);
    computeScaleFactors();
    if (titleSound) narrator.keepInstruction({titleSound}, Narrator::kTopRight);
    registerAllAtOnceListener();
    registerKeyListener();
    host::cacheInterstitial();
}

void NumberExercise::addBackground() { background = addWindowBackground("bg_ipad.png"); }

void NumberExercise::addTitleBoard() { titleBoard = addScaledSprite("level_title_board.png", 494, 608); }

void NumberExercise::addBackButton() {
    backButton = addScaledSprite("Btn_back.png", 67, 635);
    // Bound to the sprite just made, which pressBack then tests.
    back_ = Button(backButton, *this).moves(Press::Settle).goesTo(screens::NumberMenu);
}

void NumberExercise::backKeyReleased() { goTo(screens::NumberMenu); }
