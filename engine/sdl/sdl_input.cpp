#include "engine/sdl/sdl_input.h"

#include <algorithm>

#include "engine/utf8.h"

namespace eng {

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: engine_.end(); return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Fingers come as finger events of their own; SDL's copies of them as mouse events are
        // left out.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            mouse(e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, e.button.x, e.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) mouse(TouchPhase::Moved, e.motion.x, e.motion.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: finger(e.tfinger); return true;
    case SDL_KEYUP: key(e.key.keysym.sym); return true;
    case SDL_TEXTINPUT:
        if (engine_.attachedField()) engine_.queueText(e.text.text);
        return true;
    case SDL_APP_WILLENTERBACKGROUND: engine_.enterBackground(); return true;
    case SDL_APP_DIDENTERFOREGROUND: engine_.enterForeground(); return true;
    default: return false;
    }
}

int SdlInput::beginTouch(SDL_FingerID source) {
    int id = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [id](const auto& t) { return t.second == id; })) ++id;
    touches_[source] = id;
    return id;
}

int SdlInput::touchId(SDL_FingerID source) const {
    const auto it = touches_.find(source);
    return it == touches_.end() ? -1 : it->second;
}

// The left button is a touch while it is held; moving the mouse without it touches nothing.
void SdlInput::mouse(TouchPhase phase, int x, int y) {
    const Vec2 at = engine_.fromWindowPixels(static_cast<float>(x), static_cast<float>(y));
    const int held = touchId(kMouse);
    if (phase == TouchPhase::Began) {
        if (held < 0) engine_.queueTouch(phase, beginTouch(kMouse), at);
        return;
    }
    if (held < 0) return;
    if (phase == TouchPhase::Ended) touches_.erase(kMouse);
    engine_.queueTouch(phase, held, at);
}

void SdlInput::finger(const SDL_TouchFingerEvent& f) {
    // Finger positions are fractions of the window.
    const Size window = engine_.deviceSize();
    const Vec2 at = engine_.fromWindowPixels(f.x * window.width, f.y * window.height);
    const int held = touchId(f.fingerId);
    if (f.type == SDL_FINGERDOWN) {
        if (held < 0) engine_.queueTouch(TouchPhase::Began, beginTouch(f.fingerId), at);
        return;
    }
    if (held < 0) return;
    if (f.type == SDL_FINGERUP) touches_.erase(f.fingerId);
    engine_.queueTouch(f.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, held, at);
}

// Escape and the phone's back key are the back key; Backspace too, which the engine turns into
// deleting while a text field is attached.
void SdlInput::key(SDL_Keycode sym) {
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) engine_.queueKey(Key::Back);
    if (sym == SDLK_BACKSPACE) engine_.queueKey(Key::Backspace);
}

std::vector<std::string> textEventPieces(const std::string& utf8) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const std::string& c : utf8::characters(utf8)) {
        // The event's text ends with a zero byte.
        if (piece.size() + c.size() >= SDL_TEXTINPUTEVENT_TEXT_SIZE) {
            pieces.push_back(piece);
            piece.clear();
        }
        piece += c;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace eng
