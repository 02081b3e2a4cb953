#include "platform/desktop/window_platform.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include <SDL.h>

#include "platform/desktop/folder_storage.h"
#include "platform/desktop/io_error.h"
#include "platform/window/event_json.h"
#include "platform/window/window_game.h"

namespace {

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

// The desktop's loop: a pass, then sleep for as long as the game needs no pass, or until an
// event comes in first: a frame while something moves, the whole still time while nothing does,
// and in the background until the window's events. The wait is rounded up to whole
// milliseconds, so the pass after it has a frame to run rather than waking early to a loop of
// empty passes.
void play(WindowGame& game) {
    while (game.step()) {
        const double wait = game.untilNextFrame();
        if (wait <= 0) continue;
        const double ms = std::ceil(wait * 1000);
        SDL_WaitEventTimeout(nullptr, ms < std::numeric_limits<int>::max() ? static_cast<int>(ms) : -1);
    }
    game.finish();
}

}  // namespace

int runWindow(const DesktopOptions& options) {
    std::ofstream events;
    if (!options.events.empty() && !openEventsFile(events, options.events)) return 2;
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
        std::string eventsError;
        WindowGame::EventSink writeJson;
        if (events.is_open()) {
            writeJson = [&events, &eventsError](const std::vector<eng::Event>& batch) {
                errno = 0;
                for (const eng::Event& e : batch) events << jsonLine(eventToJson(e)) << '\n';
                events.flush();
                if (events) return true;
                eventsError = ioReason(errno);
                return false;
            };
        }
        // The window keeps its files in --data DIR, else in the user's configuration folder.
        std::shared_ptr<eng::Storage> storage;
        if (!options.data.empty()) storage = std::make_shared<FolderStorage>(options.data);
        else if (const auto folder = userDataFolder()) storage = std::make_shared<FolderStorage>(*folder);
        WindowGame game({options.assets, options.seed, options.size, storage}, std::move(writeJson));
        if (std::string error; game.open(error)) {
            play(game);
            if (!eventsError.empty()) {
                std::cerr << "orvikit: cannot write --events " << options.events << ": " << eventsError << '\n';
                status = 1;
            }
        } else {
            std::cerr << "orvikit: " << error << '\n';
            status = 1;
        }
    }
    SDL_Quit();
    if (events.is_open() && status == 0 && !closeEventsFile(events, options.events)) status = 1;
    return status;
}
