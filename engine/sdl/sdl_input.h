// The window's input as the engine's: the left mouse button as touch 0, touch-screen fingers as
// touches of their own, the back keys, typed text for the attached text field, the request to
// close, and the life-cycle events of phones. Window pixels become design units on the way.
// [x] left mouse button  [x] touch ids  [x] back keys (Escape, Android back, Backspace)
// [x] typed text  [x] closing  [x] phone background and foreground
// [ ] gamepad  [ ] right or middle button, wheel  [ ] text being composed (IME)
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/engine.h"

namespace eng {

class SdlInput {
public:
    explicit SdlInput(Engine& engine) : engine_(engine) {}

    // Passes one event on to the engine; false when it is not input and is left to the caller.
    bool handle(const SDL_Event& event);

private:
    // Where the mouse stands among the fingers.
    static constexpr SDL_FingerID kMouse = -1;

    void mouse(TouchPhase phase, int x, int y);
    void finger(const SDL_TouchFingerEvent& f);
    void key(SDL_Keycode sym);
    // Each touch takes the lowest id not in use, so the mouse, and a phone's first finger, is
    // touch 0.
    int beginTouch(SDL_FingerID source);
    // The id of a touch that is down, or -1.
    int touchId(SDL_FingerID source) const;

    Engine& engine_;
    std::map<SDL_FingerID, int> touches_;
};

// Text that comes from elsewhere than SDL (a browser's own input) in pieces that each fit one
// SDL_TEXTINPUT event, no character cut in two; malformed bytes are dropped.
std::vector<std::string> textEventPieces(const std::string& utf8);

}  // namespace eng
