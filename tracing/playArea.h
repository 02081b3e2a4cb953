// The tracing and typing play area: the chosen letter's picture, traced with black dots inside
// three invisible areas, and a one-line text field to type into. Nothing is judged.
#pragma once

#include <string>

#include "app/button.h"
#include "app/screen.h"
#include "engine/dots.h"
#include "engine/sprite.h"
#include "engine/textfield.h"

class playArea : public Screen {
public:
    std::string className() const override { return "playArea"; }

    eng::Sprite* letterPicture = nullptr;
    eng::Sprite* mainTraceArea = nullptr;  // invisible; dots of radius 15
    eng::Sprite* smallTraceAreas[3] = {};  // [1..2], invisible; dots of radius 10
    eng::Sprite* typingAnchor = nullptr;   // invisible; where the text field sits
    eng::Sprite* wordCover = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::TextField* typingField = nullptr;
    eng::DotNode* traceDots = nullptr;
    // The last touch-moved of the current touch drew a dot. It starts false, so the screen's
    // very first tap on the back button goes back.
    bool tracing = false;
    bool letterTraced = false;  // the letter counts as traced once a visit, at its first touch

    void textFieldEvent(eng::TextField* sender, eng::TextField::Event type);
    void redirectToLevelView();
    void touch_on() { setInputSwitch(true); }
    void touch_off() { setInputSwitch(false); }

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchMoved(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // Read aloud's file that says the letter and its animal.
    std::string letterWordVoice() const;
    // A press: the click, input off, its settling steps and the letter menu half a second later.
    Button back_;
};
