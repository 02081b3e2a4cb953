#include "spelling/LevelScreenSpellingLearn.h"

#include <cstdio>

#include "app/globals.h"
#include "app/host_bridge.h"
#include "engine/action.h"

using namespace eng;

bool LevelScreenSpellingLearn::init() {
    if (!Screen::init()) return false;
    registerKeyListener();
    host::showInterstitial();
    computeScaleFactors();
    registerAllAtOnceListener();

    background = addScaledSprite("Common_BG.png", 512, 384);

    static constexpr Vec2 kAnimals[7] = {{}, {61, 50}, {234, 155}, {444, 74}, {700, 91}, {903, 79}, {1022, 97}};
    static constexpr Vec2 kEyes[7] = {{}, {}, {}, {152, 197}, {121, 272}, {91, 231}, {62, 166}};
    char file[32];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(file, sizeof file, "ms_animal_%d.png", i);
        animalSprites[i] = addChild(Sprite::create(file), 0);
        animalSprites[i]->setPosition(kAnimals[i].x * scalefactorx, kAnimals[i].y * scalefactory);
        if (i >= 3) {
            std::snprintf(file, sizeof file, "img_eyeBlink_%d.png", i);
            eyeBlinkSprites[i] = animalSprites[i]->addChild(Sprite::create(file), 0);
            eyeBlinkSprites[i]->setPosition(kEyes[i]);
        }
    }
    cowEarSprite = animalSprites[2]->addChild(Sprite::create("Cow-ear-1.png"), -1);
    cowEarSprite->setPosition(196, 231);
    pigLipSprite = animalSprites[3]->addChild(Sprite::create("Pig-lip-1.png"), 2);
    pigLipSprite->setPosition(131, 129);

    static constexpr Vec2 kPanels[3] = {{}, {512, 561}, {512, 398}};
    static constexpr Vec2 kPictures[3] = {{}, {519, 547}, {523, 387}};
    for (int j = 1; j <= 2; ++j) {
        categoryPanels[j] = addChild(Sprite::create("leve_pannel.png"), 0);
        categoryPanels[j]->setPosition(kPanels[j].x * scalefactorx, kPanels[j].y * scalefactory);
        std::snprintf(file, sizeof file, "level_%d.png", j);
        categoryButtons[j] = addChild(Sprite::create(file), 0);
        categoryButtons[j]->setPosition(kPictures[j].x * scalefactorx, kPictures[j].y * scalefactory);
    }

    backButton = addScaledSprite("Btn_back.png", 59, 611);

    // Each overlay is shown for 0.2 s and hidden for i · 0.3 s in turn, starting visible.
    for (int i = 3; i <= 6; ++i)
        eyeBlinkSprites[i]->runAction(
            RepeatForever(Sequence(DelayTime(static_cast<float>(i * 0.3)), Show(), DelayTime(0.2f), Hide())));
    callEvery(&LevelScreenSpellingLearn::cow_ear_animation, 0.5f);
    return true;
}

void LevelScreenSpellingLearn::cow_ear_animation() {
    ++earFrameCounter;
    char file[32];
    std::snprintf(file, sizeof file, "Cow-ear-%d.png", earFrameCounter);
    cowEarSprite->setTexture(file);
    std::snprintf(file, sizeof file, "Pig-lip-%d.png", earFrameCounter);
    pigLipSprite->setTexture(file);
    if (earFrameCounter == 2) earFrameCounter = 0;
}

void LevelScreenSpellingLearn::touchBegan(Vec2 location) {
    if (!backButton->boundingBox().contains(location)) return;
    playEffect("click.mp3");
    backButton->runAction(Sequence(
        ScaleTo(0.2f, static_cast<float>(0.9 * scalefactorx), static_cast<float>(0.9 * scalefactory)),
        ScaleTo(0.2f, scalefactorx, scalefactory)));
    goTo(ScreenId::ActivityMenu);
}

void LevelScreenSpellingLearn::touchEnded(Vec2 location) {
    for (int j = 1; j <= 2; ++j) {
        if (!categoryButtons[j]->boundingBox().contains(location)) continue;
        whichCategory = j;
        whichWord = 1;
        playEffect("click.mp3");
        categoryButtons[j]->runAction(Sequence(
            ScaleTo(0.2f, static_cast<float>(0.9 * scalefactorx), static_cast<float>(0.9 * scalefactory)),
            ScaleTo(0.2f, scalefactorx, scalefactory)));
        goTo(ScreenId::SpellingPlay);
    }
}

void LevelScreenSpellingLearn::backKeyReleased() { goTo(ScreenId::ActivityMenu); }
