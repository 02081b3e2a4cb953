// What the eight number exercises share: their opening steps, the full-screen background, the
// board behind the title, and the back button and back key, both leading to the number menu.
// Each exercise adds its own nodes between the title board and the back button.
#pragma once

#include "app/screen.h"
#include "engine/sprite.h"

class NumberExercise : public Screen {
public:
    eng::Sprite* background = nullptr;
    eng::Sprite* titleBoard = nullptr;  // number tracing has none
    eng::Sprite* backButton = nullptr;

    void touch_enable() { setInputSwitch(true); }
    void touch_disable() { setInputSwitch(false); }

protected:
    // The row of four answer places under the board, [1..4] in design units: the counting
    // buttons, the pattern options and the ordering tiles' starts share it, so an answer sits
    // in the same place in every exercise.
    static constexpr eng::Vec2 kAnswerRow[5] = {{}, {210, 96}, {413, 96}, {614, 96}, {816, 96}};

    // The exercise's title sound (when it opens with one), the scale factors, the all-at-once
    // touch listener, the key listener and the host's interstitial cache, in this order.
    void openExercise(const char* titleSound);
    void addBackground();
    // The title board at (494, 608), scaled as the layouts' common case.
    void addTitleBoard();
    // The back button at (67, 635); added last, above the exercise's own nodes.
    void addBackButton();
    // A touch that hits the back button: the click, its press and the fade to the number menu.
    void pressBack(eng::Vec2 location) { pressBackButton(backButton, location, ScreenId::NumberMenu); }
    void backKeyReleased() override { goTo(ScreenId::NumberMenu); }
};
