#include "menus/SettingPanel.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "engine/action.h"

using namespace eng;

bool SettingPanel::init() {
    if (!Screen::init()) return false;
    computeScaleFactors();
    registerAllAtOnceListener();
    registerKeyListener();
    host::cacheInterstitial();

    // Each host menu has its own top-left corner: higher on the memory menu (tile 1), lower on
    // the number menu (tile 4).
    buttonOffsetY = Current_level == 1 ? 60 : Current_level == 4 ? -15 : 0;

    settingsButton = addChild(Sprite::create("Setting_1.png"), 4);
    settingsButton->setPosition(homePosition());
    settingsButton->setScale(scalefactoravg);

    levelButton = addChild(Sprite::create("Setting_3.png"), 3);
    levelButton->setPosition(homePosition());
    levelButton->setScale(scalefactoravg);

    settingsButton->setTag(kTagClosed);
    levelButton->setTag(kTagClosed);
    settingsButton->setTag(kTagReady);
    return true;
}

Vec2 SettingPanel::homePosition() const { return {63 * scalefactorx, 646 * scalefactory + buttonOffsetY}; }

Vec2 SettingPanel::openPosition() const { return {168 * scalefactorx, 646 * scalefactory + buttonOffsetY}; }

void SettingPanel::touchBegan(Vec2 location) {
    if (settingsButton->boundingBox().contains(location) && !panelBusy && settingsButton->tag() == kTagReady) {
        playEffect("click.mp3");
        if (panelOpen) {
            panelOpen = false;
            panelBusy = true;
            callOnce(&SettingPanel::Touch_true, 0.8f);
            callOnce(&SettingPanel::Setting_btn_effect_Close, 0.0f);
            settingsButton->runAction(
                Spawn(Sequence(ScaleTo(0.3f, scalefactoravg), ScaleTo(0.3f, scalefactoravg)), RotateTo(0.3f, -720)));
        } else {
            panelOpen = true;
            panelBusy = true;
            callOnce(&SettingPanel::Touch_true, 0.8f);
            callOnce(&SettingPanel::Setting_btn_effect_Open, 0.0f);
            settingsButton->runAction(
                Spawn(Sequence(ScaleTo(0.3f, scalefactoravg), ScaleTo(0.3f, scalefactoravg)), RotateTo(0.3f, 720)));
        }
    } else if (levelButton->boundingBox().contains(location) && !panelBusy && levelButton->tag() == kTagReady) {
        playEffect("click.mp3");
        panelBusy = true;
        callOnce(&SettingPanel::Touch_true, 0.8f);
        callOnce(&SettingPanel::Level_page, 0.2f);
        levelButton->runAction(pressScale(Press::Pulse, 0.95));
    }
}

void SettingPanel::Setting_btn_effect_Open() {
    settingsButton->runAction(MoveTo(0.5f, homePosition()));
    levelButton->runAction(MoveTo(0.5f, openPosition()));
    settingsButton->setTag(kTagReady);
    levelButton->setTag(kTagReady);
}

void SettingPanel::Setting_btn_effect_Close() {
    settingsButton->runAction(MoveTo(0.5f, homePosition()));
    levelButton->runAction(MoveTo(0.5f, homePosition()));
    settingsButton->setTag(kTagReady);
    levelButton->setTag(kTagReady);
}

void SettingPanel::Touch_true() { panelBusy = false; }

void SettingPanel::Level_page() {
    stopAllEffects();
    goTo(ScreenId::ActivityMenu);
}
