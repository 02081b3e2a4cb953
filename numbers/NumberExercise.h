// What the eight number exercises share: their opening steps, the full-screen background, the
// board behind the title, and the back button and back key, both leading to the number menu.
// Each exercise adds its own nodes between the title board and the back button.
#pragma once

#include "app/button.h"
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
    // The back button at (67, 635); added last, above the exercise's own nodes. A press: the
    // click, its settling steps and the fade to the number menu.
    void addBackButton();
    void pressBack(eng::Vec2 location) { back_.press(location); }
    // An arrow through the numbers 1..9 of exercise S: pressable from kPressableOpacity and not
    // while it pulses; a press clicks, moves S's currentNumber by `by`, shows the number
    // (Next_prev_maint) and pulses the arrow to 1.1.
    template <class S>
    Button stepArrow(eng::Sprite* arrow, int by) {
        return Button(arrow, *this).whenOpaque(kPressableOpacity).moves(Press::Pulse, 1.1).calls([this, by] {
            auto* exercise = static_cast<S*>(this);
            exercise->currentNumber += by;
            exercise->Next_prev_maint();
        });
    }
    // An arrow at the end of its range is dimmed to kDimmed, and so takes no press; else opaque.
    static void dimArrow(eng::Sprite* arrow, bool atEnd) { arrow->setOpacity(atEnd ? kDimmed : kOpaque); }
    void backKeyReleased() override;

private:
    Button back_;
};
