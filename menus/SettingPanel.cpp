/*
 * Places two buttons at one spot and slides the lower one out and back. A press sets panelBusy and
 * leaves the rest to delayed calls: the slide or the change of screen, and Touch_true, which ends
 * the busy time. Tags decide whether a button can be pressed at all, panelBusy whether it can be
 * pressed now.
 */
#include "menus/SettingPanel.h"

#include "app/globals.h"
#include "app/host_bridge.h"
#include "engine/action.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId ActivityMenu;
}  // namespace screens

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
    // homePosition() reads the scale factors and buttonOffsetY, so both must be set before this.
    settingsButton->setPosition(homePosition());
    settingsButton->setScale(scalefactoravg);

    levelButton = addChild(Sprite::create("Setting_3.png"), 3);
    levelButton->setPosition(homePosition());
    levelButton->setScale(scalefactoravg);

    settingsButton->setTag(kTagClosed);
    levelButton->setTag(kTagClosed);
    settingsButton->setTag(kTagReady);

    // Neither takes a press while an earlier one is being handled.
    const auto idle = [this] { return !panelBusy; };
    buttons_[0] = Button(settingsButton, *this).whenTagged(kTagReady).when(idle).calls([this] { togglePanel(); });
    buttons_[1] = Button(levelButton, *this).whenTagged(kTagReady).when(idle).moves(Press::Pulse, 0.95).calls([this] {
        panelBusy = true;
        callOnce(&SettingPanel::Touch_true, 0.8f);
        // Runs well before Touch_true; the 0.2 s let the pulse show before the screen changes.
        callOnce(&SettingPanel::Level_page, 0.2f);
    });
    return true;
}

// The offset is not scaled: on the memory menu with scalefactory 0.5, y is 323 + 60 = 383.
Vec2 SettingPanel::homePosition() const { return {63 * scalefactorx, 646 * scalefactory + buttonOffsetY}; }

Vec2 SettingPanel::openPosition() const { return {168 * scalefactorx, 646 * scalefactory + buttonOffsetY}; }

void SettingPanel::touchBegan(Vec2 location) { pressFirst(buttons_, location); }

// panelOpen flips first, so the slide and the spin below follow the new state. The 0.8 s of
// panelBusy outlast the 0.5 s slide, so no second press starts a move against a running one.
void SettingPanel::togglePanel() {
    panelOpen = !panelOpen;
    panelBusy = true;
    callOnce(&SettingPanel::Touch_true, 0.8f);
    callOnce(panelOpen ? &SettingPanel::Setting_btn_effect_Open : &SettingPanel::Setting_btn_effect_Close, 0.0f);
    settingsButton->runAction(Spawn(Sequence(ScaleTo(0.3f, scalefactoravg), ScaleTo(0.3f, scalefactoravg)),
                                    RotateTo(0.3f, panelOpen ? 720 : -720)));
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
    // The level button keeps this tag while it lies under the settings button; a touch there goes
    // to the settings button, which comes first in buttons_.
    levelButton->setTag(kTagReady);
}

void SettingPanel::Touch_true() { panelBusy = false; }

void SettingPanel::Level_page() {
    stopAllEffects();
    goTo(screens::ActivityMenu);
}
