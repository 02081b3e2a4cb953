// The game in an SDL window: the engine with SDL's pictures, drawing and sound, the window's
// input, and one pass of the frame loop. Whoever owns the loop (the desktop's event loop, a
// browser's per-frame callback) calls step() and decides how to wait between passes.
// [x] resizable window  [x] hardware drawing, software fallback  [x] vsync
// [x] drawing only on change, and in software only what changed (its surface keeps frames)
// [x] minimised or hidden as background
// [x] high-DPI pixels when asked for  [x] drawing made anew after its context was lost
// [ ] fullscreen  [ ] several windows
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/sdl_input.h"
#include "engine/storage.h"

class WindowGame {
public:
    // Receives the events of each frame as they happen; the game keeps none of them. False when
    // they could not be kept: the run ends then, since what follows could not be kept either.
    using EventSink = std::function<bool(const std::vector<eng::Event>&)>;

    // What the game starts with, whoever asked for it (the desktop's command line, the page).
    struct Settings {
        std::string assets;                     // the asset pack's folder
        std::optional<std::uint32_t> seed;      // none: a new one each run
        eng::Size size{1024, 768};              // the window's first size in pixels
        std::shared_ptr<eng::Storage> storage;  // the documents kept across runs; none: nothing kept
    };

    // Launches the game; `onEvents`, when set, is given every event.
    WindowGame(const Settings& settings, EventSink onEvents);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Makes the window named by the game, with SDL's `windowFlags` beside its own (a browser
    // asks for SDL_WINDOW_ALLOW_HIGHDPI); false with the reason when there is none.
    bool open(std::string& error, Uint32 windowFlags = 0);

    // One pass: the waiting events, then as many engine frames as real time has run up (a few at
    // most; the first pass after the start or a return from the background runs one at once),
    // then the drawing, which is left out when nothing on screen has changed since the last one
    // and the window has not asked for its picture again. After a still wait (below) every frame
    // the wait owes runs first, before the events that may have ended it, so that the clock,
    // the scheduled calls and the input come at the frames they would have come at anyway.
    // False once the game has ended its run.
    bool step();
    // Seconds until the next pass is needed, for whoever owns the loop to wait: 0 when a frame is
    // due now, at most a frame while something moves; while nothing does (the engine's still
    // time), until a frame before the next scheduled call is due, or infinity when none is (an
    // event ends the wait either way). In the background infinity: only an event brings it back.
    double untilNextFrame();
    bool inBackground() const { return engine_.inBackground(); }
    // Writes the events still pending; called once the loop is over.
    void finish() { writeEvents(); }

    // Where the running screen shows a text field (the one with the keyboard, else the first one
    // shown): its touch area in window pixels (origin top-left) and whether it has the keyboard;
    // nothing while no field is on screen.
    struct TextFieldArea {
        SDL_Rect rect;
        bool attached;
        bool operator==(const TextFieldArea& o) const {
            return SDL_RectEquals(&rect, &o.rect) && attached == o.attached;
        }
    };
    // Looked for in the tree again only when something visible, the window's size or the
    // attached field has changed since the last call, so that asking every frame costs nothing.
    std::optional<TextFieldArea> textFieldArea();

    // The window's drawing context and everything made in it are gone for good (a browser took
    // its graphics away): the game waits in the background and draws nothing, its scenes as
    // they are, until remakeDrawing().
    void drawingLost();
    // Makes the window, its renderer and every texture anew after drawingLost() and returns the
    // game to the foreground; false with the reason when there is no drawing to be had.
    bool remakeDrawing(std::string& error);
    // The pack's twins at twice the size have come in after the start (a browser brings them in
    // later): the pictures in use are read again, from the twins where the output needs them.
    void twinsArrived();
    // Something of the host covers the game (a page asking to turn a phone upright): it waits in
    // the background until uncovered.
    void setCovered(bool covered);

private:
    WindowGame(std::unique_ptr<eng::SdlAssets> assets, const Settings& settings, EventSink onEvents);

    bool makeDrawing(std::string& error);
    // A box in design units as window pixels, origin top-left.
    SDL_Rect windowRect(const eng::Rect& box) const;
    void runFramesOwed();
    void handle(const SDL_Event& e);
    void window(const SDL_WindowEvent& w);
    void followVisibility();
    void followTextField();
    void writeEvents();

    // Members go in reverse: the drawing before the renderer before the window, and the scenes
    // with the engine before the application object they were launched by.
    std::unique_ptr<GameApplication> app_;
    eng::SdlAssets& assets_;  // the engine's
    eng::Engine engine_;
    EventSink onEvents_;
    eng::WindowPtr window_;
    eng::RendererPtr sdlRenderer_;
    std::unique_ptr<eng::Renderer> renderer_;
    eng::SdlInput input_{engine_};
    eng::TextField* typingInto_ = nullptr;
    bool visibilityChanged_ = false;
    Uint32 windowFlags_ = 0;
    bool drawingLost_ = false;
    bool covered_ = false;
    // Real time not yet run as frames, and when it was last counted. No time passes in the
    // background, so the count starts afresh on return.
    double behind_ = 0;
    Uint64 last_ = 0;
    bool paused_ = true;
    // The last wait told was a still one, longer than a frame.
    bool waitedStill_ = false;
    // What the last drawing showed, and whether the window needs drawing whatever changed (it
    // was exposed, resized or restored, or its textures were lost).
    std::uint64_t drawnLook_ = 0;
    // What textFieldArea() last found, and what it was found for.
    struct FieldSeen {
        std::uint64_t look = 0;
        eng::Size device;
        const eng::TextField* attached = nullptr;
        bool operator==(const FieldSeen&) const = default;
    };
    std::optional<FieldSeen> fieldSeen_;
    std::optional<TextFieldArea> fieldArea_;
    bool redraw_ = true;
};
