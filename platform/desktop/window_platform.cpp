#include "platform/desktop/window_platform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include <SDL.h>

#include "app/application.h"
#include "engine/engine.h"
#include "engine/sdl/mixer_sound.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_assets.h"
#include "engine/textfield.h"
#include "platform/desktop/event_json.h"
#include "platform/desktop/window_input.h"

namespace {

// After a stall (a dragged window, a slow disk) the game catches up at most this much, rather
// than racing through the missed time.
constexpr int kMostFramesAtOnce = 4;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class WindowGame {
public:
    WindowGame(const DesktopOptions& options, std::ofstream* eventsOut)
        : engine_(std::make_unique<eng::SdlAssets>(options.assets), options.size), eventsOut_(eventsOut) {
        auto* assets = static_cast<eng::SdlAssets*>(&engine_.assets());
        engine_.setSoundBackend(std::make_unique<eng::MixerSound>(*assets));
        engine_.random().seed(options.seed ? *options.seed : std::random_device{}());
        engine_.setURLOpener([this](const std::string& url) {
            if (SDL_OpenURL(url.c_str()) != 0) engine_.logLine("window", "cannot open " + url + ": " + SDL_GetError());
        });
        app_ = gameMain();
        engine_.launch(*app_);
    }
    // Makes the window named by the game; false with the reason when there is none.
    bool open(std::string& error) {
        const eng::ContextAttributes& c = engine_.requestedContext();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, c.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, c.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, c.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil);
        const eng::Size size = engine_.deviceSize();
        window_.reset(SDL_CreateWindow(engine_.viewName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(size.width), static_cast<int>(size.height),
                                       SDL_WINDOW_RESIZABLE));
        if (!window_) {
            error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!sdlRenderer_) {
            engine_.logLine("window", std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
            sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        }
        if (!sdlRenderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        renderer_ = std::make_unique<eng::Renderer>(sdlRenderer_.get(), static_cast<eng::SdlAssets*>(&engine_.assets()));
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        engine_.setDeviceSize({static_cast<float>(w), static_cast<float>(h)});
        // Desktop SDL starts with text input on; here it is on only while a field has the keyboard.
        SDL_StopTextInput();
        return true;
    }

    void run() {
        const double step = engine_.frameInterval();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double behind = 0;
        while (!engine_.ended()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) handle(event);
            followVisibility();
            if (engine_.ended()) break;
            if (engine_.inBackground()) {
                // No time passes in the background: wait for the window to come back.
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                behind = 0;
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            behind += static_cast<double>(now - last) / ticksPerSecond;
            last = now;
            if (behind < step) {
                const double wait = step - behind;
                if (wait > 0.002) SDL_Delay(static_cast<Uint32>(wait * 1000));
                continue;
            }
            for (int i = 0; behind >= step && i < kMostFramesAtOnce && !engine_.ended(); ++i) {
                engine_.frame();
                behind -= step;
                followTextField();
                writeEvents();
            }
            behind = std::min(behind, step);
            renderer_->drawFrame(engine_);
            SDL_RenderPresent(sdlRenderer_.get());
        }
        writeEvents();
    }

    // Why the events file could not be written, or "".
    const std::string& eventsError() const { return eventsError_; }

private:
    void handle(const SDL_Event& e) {
        if (input_.handle(e)) return;
        switch (e.type) {
        case SDL_WINDOWEVENT: window(e.window); break;
        case SDL_RENDER_TARGETS_RESET: renderer_->targetsLost(); break;
        case SDL_RENDER_DEVICE_RESET: renderer_->deviceLost(); break;
        default: break;
        }
    }

    void window(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: visibilityChanged_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            engine_.setDeviceSize({static_cast<float>(w.data1), static_cast<float>(w.data2)});
            break;
        default: break;
        }
    }

    // Minimised or hidden is the background, shown again the foreground. The window's state
    // after all waiting events counts, so the hide-and-show some systems send while a window
    // opens does not pause the game.
    void followVisibility() {
        if (!visibilityChanged_) return;
        visibilityChanged_ = false;
        if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))
            engine_.enterBackground();
        else
            engine_.enterForeground();
    }

    // The keyboard follows the attached field: text input on while there is one, off without.
    void followTextField() {
        eng::TextField* field = engine_.attachedField();
        if (field == typingInto_) return;
        typingInto_ = field;
        if (!field) {
            SDL_StopTextInput();
            return;
        }
        // Where the field is, so that an input method's window opens beside it.
        const eng::Rect box = field->touchArea();
        const eng::Size device = engine_.deviceSize(), win = engine_.winSize();
        SDL_Rect r{static_cast<int>(box.minX * device.width / win.width),
                   static_cast<int>((win.height - box.maxY) * device.height / win.height),
                   static_cast<int>(box.width() * device.width / win.width),
                   static_cast<int>(box.height() * device.height / win.height)};
        SDL_SetTextInputRect(&r);
        SDL_StartTextInput();
    }

    // The events are written as they happen and then forgotten, so a long session keeps none.
    // A failed write ends the run: what follows could not be recorded either.
    void writeEvents() {
        std::vector<eng::Event> events = engine_.events().take();
        if (!eventsOut_ || events.empty()) return;
        errno = 0;
        for (const eng::Event& e : events) *eventsOut_ << jsonLine(eventToJson(e)) << '\n';
        eventsOut_->flush();
        if (*eventsOut_) return;
        eventsError_ = errno != 0 ? std::strerror(errno) : "input/output error";
        eventsOut_ = nullptr;
        engine_.end();
    }

    // Members go in reverse: the drawing before the renderer before the window, and the scenes
    // with the engine before the application object they were launched by.
    std::unique_ptr<GameApplication> app_;
    eng::Engine engine_;
    std::ofstream* eventsOut_;
    std::string eventsError_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> sdlRenderer_;
    std::unique_ptr<eng::Renderer> renderer_;
    WindowInput input_{engine_};
    eng::TextField* typingInto_ = nullptr;
    bool visibilityChanged_ = false;
};

// Why there is plainly no display to open a window on, or nullptr. On Linux a desktop is named
// by DISPLAY or WAYLAND_DISPLAY; without either, SDL would only probe (noisily) and fail.
const char* noDisplay() {
#ifdef __linux__
    if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    return nullptr;
}

// SDL falls back to drivers that draw where nobody sees when there is no display; a window
// there would play unseen forever. They count only when asked for by name.
bool onADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

}  // namespace

int runWindow(const DesktopOptions& options) {
    std::ofstream events;
    if (!options.events.empty()) {
        events.open(options.events, std::ios::trunc);
        if (!events) {
            std::cerr << "orvikit: cannot write --events " << options.events << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (const char* why = noDisplay()) {
        std::cerr << "orvikit: cannot open a window: " << why << '\n';
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "orvikit: cannot open a window: " << SDL_GetError() << '\n';
        return 1;
    }
    if (!onADisplay()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::cerr << "orvikit: cannot open a window: no display to show it on (SDL found only "
                  << (driver ? driver : "none") << ")\n";
        SDL_Quit();
        return 1;
    }
    int status = 0;
    {
        WindowGame game(options, events.is_open() ? &events : nullptr);
        if (std::string error; game.open(error)) {
            game.run();
            if (!game.eventsError().empty()) {
                std::cerr << "orvikit: cannot write --events " << options.events << ": " << game.eventsError() << '\n';
                status = 1;
            }
        } else {
            std::cerr << "orvikit: " << error << '\n';
            status = 1;
        }
    }
    SDL_Quit();
    if (events.is_open() && status == 0) {
        errno = 0;
        events.close();
        if (events.fail()) {
            std::cerr << "orvikit: cannot write --events " << options.events << ": "
                      << (errno != 0 ? std::strerror(errno) : "input/output error") << '\n';
            status = 1;
        }
    }
    return status;
}
