// The game in a web page: the window's game in the page's canvas at the device's pixel ratio, one
// pass of its frame loop per browser frame. The asset pack is read from /assets, where the page
// puts its packages: the title's before the game starts, the others while it runs. The page
// passes the seed, if any; the game's events and log lines go to the browser's console, one line
// each. The page calls in with what SDL does not see: the text of a device's on-screen keyboard,
// and the loss and return of the WebGL context; the game tells the page where its text field is.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/package.h"
#include "engine/engine.h"
#include "engine/sdl/sdl_input.h"
#include "platform/web/page_storage.h"
#include "platform/window/event_json.h"
#include "platform/window/whole_number.h"
#include "platform/window/window_game.h"

namespace {

std::unique_ptr<WindowGame> game;

// Whether the page has put the package's files in /assets.
EM_JS(int, pageHasPackage, (const char* name), { return Module.packageIn(UTF8ToString(name)) ? 1 : 0; });

// The store link, opened by the page in a new tab; offline, the page says that it needs the
// internet instead.
EM_JS(void, openLink, (const char* url), { Module.openLink(UTF8ToString(url)); });

// Keeps the page's title while SDL opens its window, which names the document after the window.
EM_JS(void, keepPageTitle, (int before), {
    if (before) Module.pageTitle = document.title;
    else document.title = Module.pageTitle;
});

// "event: " and the event as the desktop writes it with --events, one JSON object. The console
// always takes them.
bool printEvents(const std::vector<eng::Event>& events) {
    for (const eng::Event& e : events) {
        if (e.kind == "log") continue;  // already printed by the engine
        std::puts(("event: " + jsonLine(eventToJson(e))).c_str());
    }
    return true;
}

// While the game needs no pass for longer than a frame (nothing moves, or it is in the
// background), the browser's frame loop stops: no callback runs at all. It comes back when
// the game's wait is over, and at any SDL event first (input, a resize, the window shown or
// hidden, text from the page) or a call from the page (below).
constexpr double kBrowserFrame = 1.0 / 60;
bool loopStopped = false;
long wakeTimer = 0;

void wake(void* = nullptr) {
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    if (!loopStopped) return;
    loopStopped = false;
    emscripten_resume_main_loop();
}

int wakeAtEvent(void*, SDL_Event*) {
    wake();
    return 0;
}

void stopLoopWhileStill() {
    // An event that came during the pass (text the page handed on as the field attached) woke
    // nothing, since the loop ran: the next pass takes it.
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    const double wait = game->untilNextFrame();
    if (wait <= kBrowserFrame) return;
    if (!loopStopped) emscripten_pause_main_loop();
    loopStopped = true;
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = std::isfinite(wait) ? emscripten_set_timeout(wake, wait * 1000, nullptr) : 0;
}

// The game has ended its run: the page says so, and nothing is left running.
void end() {
    SDL_DelEventWatch(wakeAtEvent, nullptr);
    if (wakeTimer) emscripten_clear_timeout(wakeTimer);
    wakeTimer = 0;
    loopStopped = false;
    game->finish();
    emscripten_cancel_main_loop();
    game.reset();
    SDL_Quit();
    EM_ASM({ if (Module.gameEnded) Module.gameEnded(); });
}

// The game cannot run here: the reason on the console and on the page.
int startFailed(const std::string& why) {
    std::fprintf(stderr, "orvikit: %s\n", why.c_str());
    EM_ASM({ if (Module.onAbort) Module.onAbort(UTF8ToString($0)); }, why.c_str());
    return 1;
}

// The page keeps an input of its own over the text field, for a device's on-screen keyboard;
// it hears of the field only when it shows, moves, attaches, detaches or goes.
std::optional<WindowGame::TextFieldArea> shownField;

void followTextField() {
    const std::optional<WindowGame::TextFieldArea> now = game->textFieldArea();
    if (now == shownField) return;
    shownField = now;
    if (!now) {
        EM_ASM({ if (Module.textField) Module.textField(null); });
        return;
    }
    EM_ASM({ if (Module.textField) Module.textField({x: $0, y: $1, width: $2, height: $3, attached: !!$4}); },
           now->rect.x, now->rect.y, now->rect.w, now->rect.h, now->attached);
}

void pass() {
    if (!game->step()) {
        end();
        return;
    }
    followTextField();
    stopLoopWhileStill();
}

// A hidden page gets no frames, so the pass that follows the page's visibility runs at once: the
// game goes to the background (sound paused, time stopped) while hidden, not on its return.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent*, void*) {
    if (game) {
        wake();
        pass();
    }
    return EM_FALSE;
}

}  // namespace

// The page passes nothing or `--seed N`: the seed is the one setting a page can choose.
std::optional<WindowGame::Settings> pageSettings(const std::vector<std::string>& args, std::string& error) {
    WindowGame::Settings settings;
    settings.assets = "/assets";
    settings.storage = std::make_shared<PageStorage>();
    if (args.empty()) return settings;
    if (args.size() != 2 || args[0] != "--seed") {
        error = "the page passes only --seed N";
        return std::nullopt;
    }
    settings.seed = parseSeed(args[1], error);
    if (!settings.seed) return std::nullopt;
    return settings;
}

// What the page's input took from an on-screen keyboard: UTF-8 text, and its delete key. They
// go the way of a physical keyboard's, as SDL events, so every rule of typing applies alike.
extern "C" EMSCRIPTEN_KEEPALIVE void orvikit_type(const char* utf8) {
    for (const std::string& piece : eng::textEventPieces(utf8)) {
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        std::memcpy(e.text.text, piece.c_str(), piece.size() + 1);
        SDL_PushEvent(&e);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void orvikit_backspace() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.key.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        e.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&e);
    }
}

// The page has put the pictures' twins at twice the size in /assets/2x.
extern "C" EMSCRIPTEN_KEEPALIVE void orvikit_twins_in() {
    if (!game) return;
    game->twinsArrived();
    wake();
}

// The page covers the game or uncovers it (a phone held upright is asked to turn).
extern "C" EMSCRIPTEN_KEEPALIVE void orvikit_covered(int covered) {
    if (!game) return;
    game->setCovered(covered != 0);
    wake();
}

// The page's WebGL context was lost: the game pauses until it comes back.
extern "C" EMSCRIPTEN_KEEPALIVE void orvikit_graphics_lost() {
    if (game) game->drawingLost();
}

// The context is back, empty: the game draws anew with everything made again. 0 when it cannot,
// with the reason on the console. A game that has ended has nothing to draw.
extern "C" EMSCRIPTEN_KEEPALIVE int orvikit_graphics_restored() {
    if (!game) return 1;
    wake();
    std::string error;
    if (game->remakeDrawing(error)) return 1;
    std::fprintf(stderr, "orvikit: %s\n", error.c_str());
    return 0;
}

int main(int argc, char** argv) {
    std::string error;
    const auto settings = pageSettings(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!settings) return startFailed(error);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return startFailed(std::string("cannot start: ") + SDL_GetError());
    setPackageCheck([](Package package) { return pageHasPackage(packageName(package)) != 0; });
    game = std::make_unique<WindowGame>(*settings, printEvents);
    eng::Engine::get().setURLOpener([](const std::string& url) { openLink(url.c_str()); });
    // The canvas's pixels are its CSS size times the ratio the page allows (it caps large ones).
    // The window's title, the game's view name, is the desktop's: the page keeps its own, the
    // name of its manifest and of the installed app.
    keepPageTitle(true);
    const bool opened = game->open(error, SDL_WINDOW_ALLOW_HIGHDPI);
    keepPageTitle(false);
    if (!opened) {
        game.reset();
        SDL_Quit();
        return startFailed(error);
    }
    // After the window's own listener, so that the pass sees the window hidden or shown.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    SDL_AddEventWatch(wakeAtEvent, nullptr);
    emscripten_set_main_loop(pass, 0, EM_TRUE);
}
