// The title screen: a full-screen picture with a bouncing play button that leads to the
// activity menu and a pulsing more-games button that opens the grown-ups' corner (the settings
// and the maker's store page) once a grown-up has passed the gate in front of it. With two or
// more children added, play first shows their pictures to choose from. Its back key ends the
// game.
#pragma once

#include <cstdint>

#include "app/screen.h"
#include "engine/sprite.h"
#include "menus/ChildChoice.h"
#include "menus/GrownUpGate.h"
#include "menus/GrownUpsCorner.h"

class MainScreenView : public Screen {
public:
    std::string className() const override { return "MainScreenView"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* playButton = nullptr;  // tag kTagPressed once pressed
    eng::Sprite* moreGamesButton = nullptr;
    std::int32_t touchLogCounter = 0;
    GrownUpGate* grownUpGate = nullptr;        // the open gate before the corner, or nothing
    GrownUpsCorner* grownUpsCorner = nullptr;  // the open corner, or nothing
    ChildChoice* childChoice = nullptr;        // the children's pictures to choose from, or nothing

    void TouchOn() { setInputSwitch(true); }
    void TouchOff() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // The corner opens only when the gate is passed.
    void gateClosed(GrownUpGate::Outcome outcome);
    // The child at `child` plays; -1: the choice was closed and the title is as before.
    void childChosen(int child);
    void cornerClosed();

    Button play_;         // with fewer than two children: to the activity menu
    Button chooseChild_;  // with two or more: the children's pictures first
    Button moreGames_;    // opens the gate
};
