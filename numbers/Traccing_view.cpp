#include "numbers/Traccing_view.h"

#include <cstdio>

#include "app/host_bridge.h"
#include "engine/action.h"

using namespace eng;

bool Traccing_view::init() {
    if (!Screen::init()) return false;
    currentNumber = 1;
    playEffect("Sound_1_1.mp3");
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::cacheInterstitial();

    background = addWindowBackground("bg_ipad.png");

    tracingImage = addScaledSprite("traccing_1.png", 480, 331);

    traceArea = addScaledSprite("dummy_play.png", 482, 180);
    traceArea->setVisible(false);

    nextButton = addChild(Sprite::create("btn_next.png"), 0);
    nextButton->setPosition(953 * scalefactorx, 280 * scalefactory);
    nextButton->setScale(scalefactoravg);
    nextButton->setOpacity(255);

    prevButton = addChild(Sprite::create("btn_prev.png"), 0);
    prevButton->setPosition(74 * scalefactorx, 280 * scalefactory);
    prevButton->setScale(scalefactoravg);
    prevButton->setOpacity(155);

    dotNode = addChild(DotNode::create(), 100);

    backButton = addScaledSprite("Btn_back.png", 67, 635);
    return true;
}

bool Traccing_view::pressable(const Sprite* arrow) {
    return arrow->opacity() >= 250 && arrow->numberOfRunningActions() == 0;
}

void Traccing_view::touchMoved(Vec2 location) {
    if (traceArea->boundingBox().contains(location)) dotNode->drawDot(location, 10, {255, 255, 255, 255});
}

void Traccing_view::touchEnded(Vec2 location) {
    if (backButton->boundingBox().contains(location)) {
        playEffect("click.mp3");
        backButton->runAction(Sequence(
            ScaleTo(0.2f, scalefactorx, scalefactory),
            ScaleTo(0.2f, static_cast<float>(0.9 * scalefactorx), static_cast<float>(0.9 * scalefactory))));
        goTo(ScreenId::NumberMenu);
    }
    const float pressed = static_cast<float>(1.1 * scalefactoravg);
    if (nextButton->boundingBox().contains(location) && pressable(nextButton)) {
        ++currentNumber;
        playEffect("click.mp3");
        nextButton->runAction(Sequence(ScaleTo(0.2f, pressed), ScaleTo(0.2f, scalefactoravg)));
        Next_prev_maint();
    } else if (prevButton->boundingBox().contains(location) && pressable(prevButton)) {
        --currentNumber;
        playEffect("click.mp3");
        prevButton->runAction(Sequence(ScaleTo(0.2f, pressed), ScaleTo(0.2f, scalefactoravg)));
        Next_prev_maint();
    }
}

void Traccing_view::Next_prev_maint() {
    dotNode->clear();
    char file[32];
    std::snprintf(file, sizeof file, "traccing_%d.png", currentNumber);
    tracingImage->setTexture(file);
    // The arrow that would leave 1..9 is dimmed, and a dimmed arrow is not pressable.
    if (currentNumber == 9) {
        nextButton->setOpacity(155);
        prevButton->setOpacity(255);
    } else if (currentNumber == 1) {
        nextButton->setOpacity(255);
        prevButton->setOpacity(155);
    } else {
        nextButton->setOpacity(255);
        prevButton->setOpacity(255);
    }
    std::snprintf(file, sizeof file, "Sound_1_%d.mp3", currentNumber);
    playEffect(file);
}

void Traccing_view::backKeyReleased() { goTo(ScreenId::NumberMenu); }
