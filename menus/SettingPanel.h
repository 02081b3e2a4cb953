// The settings panel that the number menu and the memory menu carry in their top-left corner:
// one button that spins and slides a second button out to its right, and that second button,
// which leads back to the activity menu. It stores nothing.
#pragma once

#include <cstdint>

#include "app/screen.h"
#include "engine/sprite.h"

class SettingPanel : public Screen {
public:
    std::string className() const override { return "SettingPanel"; }

    // The buttons' tag codes.
    static constexpr int kTagReady = 10;    // a button that takes a press
    static constexpr int kTagClosed = 100;  // the level button before the panel first opens

    eng::Sprite* settingsButton = nullptr;  // opens and closes the panel; tag kTagReady = pressable
    eng::Sprite* levelButton = nullptr;     // to the activity menu; tag kTagClosed until first opened
    std::int32_t buttonOffsetY = 0;         // design units added to both buttons' y after scaling
    bool panelOpen = false;
    bool panelBusy = false;  // a press is being handled; cleared 0.8 s after it

    void Setting_btn_effect_Open();
    void Setting_btn_effect_Close();
    void Touch_true();
    void Level_page();
    void touch_enable() { setInputSwitch(true); }
    void touch_disable() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    // The back key acts through the host menu underneath.
    void backKeyReleased() override {}

private:
    eng::Vec2 homePosition() const;
    eng::Vec2 openPosition() const;
    // The settings button's press: the panel opens or closes, the button spinning once.
    void togglePanel();

    Button buttons_[2];  // settings, then level; a touch presses at most one
};
