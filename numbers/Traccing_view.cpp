/*
 * Shows one numeral at a time, and a finger moving inside the invisible area leaves white dots
 * over it. init lays out numeral 1, Next_prev_maint redoes picture, dots, arrows and sound for
 * currentNumber, and a lifted finger is offered to the back button before the arrows.
 */
#include "numbers/Traccing_view.h"

using namespace eng;

bool Traccing_view::init() {
    if (!Screen::init()) return false;
    // init does not go through Next_prev_maint, so the first picture, the first sound and the two
    // dimArrow calls below are written out to match this 1.
    currentNumber = 1;
    openExercise("Sound_1_1.mp3");
    addBackground();

    tracingImage = addScaledSprite("traccing_1.png", 480, 331);

    traceArea = addScaledSprite("dummy_play.png", 482, 180);
    traceArea->setVisible(false);

    nextButton = addUniformSprite("btn_next.png", 953, 280);
    dimArrow(nextButton, false);

    prevButton = addUniformSprite("btn_prev.png", 74, 280);
    dimArrow(prevButton, true);

    dotNode = addChild(DotNode::create(), 100);

    addBackButton();
    arrows_[0] = stepArrow<Traccing_view>(nextButton, +1);
    arrows_[1] = stepArrow<Traccing_view>(prevButton, -1);
    return true;
}

void Traccing_view::touchMoved(Vec2 location) {
    if (traceArea->boundingBox().contains(location)) dotNode->drawDot(location, 10, {255, 255, 255, 255});
}

void Traccing_view::touchEnded(Vec2 location) {
    pressBack(location);
    pressFirst(arrows_, location);
}

void Traccing_view::Next_prev_maint() {
    dotNode->clear();
    tracingImage->setTexture(assetName("traccing_%d.png", currentNumber));
    // The arrow that would leave 1..9 is dimmed, and a dimmed arrow is not pressable.
    dimArrow(nextButton, currentNumber == 9);
    dimArrow(prevButton, currentNumber == 1);
    playEffect(assetName("Sound_1_%d.mp3", currentNumber));
    narrator.keepInstruction({assetName("Sound_1_%d.mp3", currentNumber)}, Narrator::kTopRight);
}
