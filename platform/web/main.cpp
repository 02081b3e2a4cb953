// The game in a web page: the window's game in the page's canvas, one pass of its frame loop per
// browser frame. The asset pack is preloaded at /assets. The page passes the seed, if any; the
// game's events and log lines go to the browser's console, one line each.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/desktop/event_json.h"
#include "platform/desktop/options.h"
#include "platform/desktop/whole_number.h"
#include "platform/desktop/window_game.h"

namespace {

std::unique_ptr<WindowGame> game;

// "event: " and the event as the desktop writes it with --events, one JSON object. The console
// always takes them.
bool printEvents(const std::vector<eng::Event>& events) {
    for (const eng::Event& e : events) {
        if (e.kind == "log") continue;  // already printed by the engine
        std::puts(("event: " + jsonLine(eventToJson(e))).c_str());
    }
    return true;
}

// The game has ended its run: the page says so, and nothing is left running.
void end() {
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

void pass() {
    if (!game->step()) end();
}

// A hidden page gets no frames, so the pass that follows the page's visibility runs at once: the
// game goes to the background (sound paused, time stopped) while hidden, not on its return.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent*, void*) {
    if (game) pass();
    return EM_FALSE;
}

}  // namespace

// The page passes nothing or `--seed N`; the desktop's other options mean nothing here.
std::optional<DesktopOptions> pageOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions options;
    options.assets = "/assets";
    if (args.empty()) return options;
    if (args.size() != 2 || args[0] != "--seed") {
        error = "the page passes only --seed N";
        return std::nullopt;
    }
    options.seed = parseSeed(args[1], error);
    if (!options.seed) return std::nullopt;
    return options;
}

int main(int argc, char** argv) {
    std::string error;
    std::optional<DesktopOptions> options = pageOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return startFailed(error);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return startFailed(std::string("cannot start: ") + SDL_GetError());
    game = std::make_unique<WindowGame>(*options, printEvents);
    if (!game->open(error)) {
        game.reset();
        SDL_Quit();
        return startFailed(error);
    }
    // After the window's own listener, so that the pass sees the window hidden or shown.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop(pass, 0, EM_TRUE);
}
