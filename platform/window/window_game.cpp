#include "platform/window/window_game.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/sdl/mixer_sound.h"
#include "engine/sdl/sdl_assets.h"
#include "engine/textfield.h"

namespace {

// After a stall (a dragged window, a slow disk) the game catches up at most this much, rather
// than racing through the missed time.
constexpr int kMostFramesAtOnce = 4;

}  // namespace

WindowGame::WindowGame(const Settings& settings, EventSink onEvents)
    : WindowGame(std::make_unique<eng::SdlAssets>(settings.assets), settings, std::move(onEvents)) {}

WindowGame::WindowGame(std::unique_ptr<eng::SdlAssets> assets, const Settings& settings, EventSink onEvents)
    : assets_(*assets), engine_(std::move(assets), settings.size), onEvents_(std::move(onEvents)) {
    engine_.setSoundBackend(std::make_unique<eng::MixerSound>(assets_));
    engine_.random().seed(settings.seed ? *settings.seed : std::random_device{}());
    engine_.setStorage(settings.storage);
    // The day on the device's own clock and time zone, as the grown-up reads it.
    engine_.setCalendar([] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char day[32] = "";  // room for any year an int holds
        if (localtime_r(&now, &local))
            std::snprintf(day, sizeof day, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        return std::string(day);
    });
    engine_.setURLOpener([this](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) engine_.logLine("window", "cannot open " + url + ": " + SDL_GetError());
    });
    app_ = gameMain();
    engine_.launch(*app_);
}

WindowGame::~WindowGame() = default;

bool WindowGame::open(std::string& error, Uint32 windowFlags) {
    const eng::ContextAttributes& c = engine_.requestedContext();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, c.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, c.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, c.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, c.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil);
    windowFlags_ = windowFlags;
    if (!makeDrawing(error)) return false;
    // Desktop SDL starts with text input on; here it is on only while a field has the keyboard.
    SDL_StopTextInput();
    return true;
}

// The window, its renderer and the engine's renderer over it, at the size the engine asks for
// the first time and at the size the window keeps after that.
bool WindowGame::makeDrawing(std::string& error) {
    const eng::Size size = engine_.deviceSize();
    window_.reset(SDL_CreateWindow(engine_.viewName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(size.width), static_cast<int>(size.height),
                                   SDL_WINDOW_RESIZABLE | windowFlags_));
    if (!window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    // Pictures scaled to the window are smoothed, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdlRenderer_) {
        engine_.logLine("window", std::string("no hardware renderer, drawing in software: ") + SDL_GetError());
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdlRenderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<eng::Renderer>(sdlRenderer_.get(), assets_);
    // The software renderer draws on the window's own surface, which keeps the last frame; a GPU's
    // buffers do not, and a browser keeps its WebGL buffer only by copying it whole every frame,
    // which costs more than drawing the frame whole.
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(sdlRenderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    renderer_->setOutputKept(software);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    engine_.setDeviceSize({static_cast<float>(w), static_cast<float>(h)});
    return true;
}

void WindowGame::drawingLost() {
    drawingLost_ = true;
    engine_.enterBackground();
    writeEvents();
}

bool WindowGame::remakeDrawing(std::string& error) {
    // The renderer goes before its window, the engine's renderer before both.
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (!makeDrawing(error)) return false;
    drawingLost_ = false;
    visibilityChanged_ = true;
    redraw_ = true;
    return true;
}

void WindowGame::twinsArrived() {
    if (!assets_.findDoubles()) return;
    if (renderer_) renderer_->picturesChanged();
    redraw_ = true;
}

void WindowGame::setCovered(bool covered) {
    covered_ = covered;
    visibilityChanged_ = true;
}

bool WindowGame::step() {
    runFramesOwed();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    followVisibility();
    if (engine_.ended()) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (engine_.inBackground()) {
        paused_ = true;
        // What going to the background raised (the pause) is handed on now, not at the return.
        writeEvents();
        return !engine_.ended();
    }
    const double frameStep = engine_.frameInterval();
    if (paused_) {
        // The first frame is due at once, not one frame after the start.
        paused_ = false;
        last_ = now;
        behind_ = frameStep;
        redraw_ = true;
    }
    behind_ += static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    for (int i = 0; behind_ >= frameStep && i < kMostFramesAtOnce && !engine_.ended(); ++i) {
        engine_.frame();
        behind_ -= frameStep;
        followTextField();
        writeEvents();
    }
    behind_ = std::min(behind_, frameStep);
    if (redraw_ || eng::Node::lookGeneration() != drawnLook_) {
        if (redraw_) renderer_->drawWhole();
        redraw_ = false;
        drawnLook_ = eng::Node::lookGeneration();
        renderer_->drawFrame(engine_);
        SDL_RenderPresent(sdlRenderer_.get());
    }
    return !engine_.ended();
}

double WindowGame::untilNextFrame() {
    if (engine_.inBackground() || engine_.ended()) return std::numeric_limits<double>::infinity();
    const double frameStep = engine_.frameInterval();
    const double next = std::max(0.0, frameStep - behind_);
    if (redraw_) return next;
    // A frame still to be drawn is due anyway; only otherwise is the scene walked for its still time.
    const double still = engine_.stillFor();
    if (still <= frameStep) return next;
    // The frame before the one that fires the next call, so that the call's frame runs as any.
    waitedStill_ = true;
    return std::max(next, still - frameStep - behind_);
}

// Nothing would have happened in the frames of a still wait but the clock: they run now, all
// of them (a wait is not a stall, which drops frames), but the last, which the pass runs after
// the events.
void WindowGame::runFramesOwed() {
    if (!waitedStill_) return;
    waitedStill_ = false;
    if (paused_ || engine_.inBackground()) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    behind_ += static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    const double frameStep = engine_.frameInterval();
    while (behind_ >= 2 * frameStep && !engine_.ended()) {
        engine_.frame();
        behind_ -= frameStep;
        followTextField();
        writeEvents();
    }
}

void WindowGame::handle(const SDL_Event& e) {
    if (input_.handle(e)) return;
    switch (e.type) {
    case SDL_WINDOWEVENT: window(e.window); break;
    case SDL_RENDER_TARGETS_RESET:
        renderer_->targetsLost();
        redraw_ = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
        renderer_->deviceLost();
        redraw_ = true;
        break;
    default: break;
    }
}

void WindowGame::window(const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        visibilityChanged_ = true;
        redraw_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    // On a display of another density the output's pixels may change with no resize: the next
    // frame draws for them (the renderer picks the pictures' variant from the output's size).
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: redraw_ = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        engine_.setDeviceSize({static_cast<float>(w.data1), static_cast<float>(w.data2)});
        redraw_ = true;
        break;
    default: break;
    }
}

// Minimised or hidden is the background, shown again the foreground. The window's state
// after all waiting events counts, so the hide-and-show some systems send while a window
// opens does not pause the game. Without its drawing the game stays in the background.
void WindowGame::followVisibility() {
    if (!visibilityChanged_) return;
    visibilityChanged_ = false;
    if (drawingLost_ || covered_ || (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
        engine_.enterBackground();
    else engine_.enterForeground();
}

// The keyboard follows the attached field: text input on while there is one, off without.
void WindowGame::followTextField() {
    eng::TextField* field = engine_.attachedField();
    if (field == typingInto_) return;
    typingInto_ = field;
    if (!field) {
        SDL_StopTextInput();
        return;
    }
    // Where the field is, so that an input method's window opens beside it.
    SDL_Rect r = windowRect(field->touchArea());
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

SDL_Rect WindowGame::windowRect(const eng::Rect& box) const {
    const eng::Size device = engine_.deviceSize(), win = engine_.winSize();
    return {static_cast<int>(box.minX * device.width / win.width),
            static_cast<int>((win.height - box.maxY) * device.height / win.height),
            static_cast<int>(box.width() * device.width / win.width),
            static_cast<int>(box.height() * device.height / win.height)};
}

namespace {

// The first text field shown in the tree: visible itself and below visible nodes only.
const eng::TextField* shownField(const eng::Node& node) {
    if (!node.isVisible()) return nullptr;
    if (node.kind() == eng::NodeKind::TextField) return static_cast<const eng::TextField*>(&node);
    for (const auto& child : node.children())
        if (const eng::TextField* field = shownField(*child)) return field;
    return nullptr;
}

}  // namespace

std::optional<WindowGame::TextFieldArea> WindowGame::textFieldArea() {
    const FieldSeen now{eng::Node::lookGeneration(), engine_.deviceSize(), engine_.attachedField()};
    if (fieldSeen_ == now) return fieldArea_;
    fieldSeen_ = now;
    // Where a screen shows several fields (the children's names), the one with the keyboard.
    const eng::Node* scene = engine_.runningScene();
    const eng::TextField* field = engine_.attachedField();
    if (!field) field = scene ? shownField(*scene) : nullptr;
    fieldArea_ = field ? std::optional(TextFieldArea{windowRect(field->touchArea()), field->isAttached()})
                       : std::nullopt;
    return fieldArea_;
}

// The events are handed on as they happen and then forgotten, so a long session keeps none.
void WindowGame::writeEvents() {
    std::vector<eng::Event> events = engine_.events().take();
    if (!onEvents_ || events.empty() || onEvents_(events)) return;
    onEvents_ = nullptr;
    engine_.end();
}
