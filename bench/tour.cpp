// Tours the game's screens and reports the process's peak resident memory, or prints where one
// screen draws its pictures (the layout the bare SDL anchor draws).
//
//   orvikit_tour [--window] [--draw] [--only STOP] [--assets DIR] [--size WxH]
//   orvikit_tour --list
//   orvikit_tour --layout STOP [--assets DIR] [--size WxH]
//
// A tour visits every stop in turn, as the registry of screens gives them: every screen in the
// registry's order, with every word of both spelling lists, every memory board and every letter's
// tracing screen, and the title screen, where it starts, last; each through the 0.5 s fade and
// shown for a while after it. Headless, nothing is drawn unless --draw asks for one
// frame per stop; with --window every frame is drawn and presented in a window (the renderer as
// SDL picks it; SDL_RENDER_DRIVER=software for the software one). --only STOP opens just that
// stop from the title screen, for the single-screen peak the tour is measured against. --size
// gives the window's size in pixels (default 1024x768). The last line is "peak_rss_kb N".
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/screens.h"
#include "engine/engine.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_assets.h"
#include "layout.h"
#include "platform/desktop/headless_driver.h"
#include "registry/screen_registry.h"

namespace {

struct Stop {
    std::string name;
    std::function<std::unique_ptr<eng::Scene>()> make;
};

// The stops of the registry's screens in its order, the first screen's (the title, where the
// tour starts) moved to the end.
std::vector<Stop> tour() {
    std::vector<Stop> stops;
    for (const ScreenEntry& screen : everyScreen())
        for (TourStop& stop : tourStops(screen.id))
            stops.push_back({stop.name, [id = screen.id, choose = std::move(stop.choose)] {
                                 if (choose) choose();
                                 return makeScene(id);
                             }});
    const std::size_t first = tourStops(everyScreen().front().id).size();
    std::rotate(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(first), stops.end());
    return stops;
}

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The layout as "file x y w h" lines.
void printLayout(const eng::Engine& engine) {
    for (const PlacedPicture& p : pictureLayout(engine))
        std::printf("%s %ld %ld %ld %ld\n", p.file.c_str(), p.x, p.y, p.w, p.h);
}

int usage() {
    std::cerr << "usage: orvikit_tour [--window] [--draw] [--only STOP | --layout STOP | --list] [--assets DIR] "
                 "[--size WxH]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool window = false, draw = false, list = false;
    std::string only, layout, assets = ORVIKIT_ASSET_DIR;
    int width = 1024, height = 768;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window") window = true;
        else if (a == "--draw") draw = true;
        else if (a == "--list") list = true;
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--layout" && i + 1 < argc) layout = argv[++i];
        else if (a == "--assets" && i + 1 < argc) assets = argv[++i];
        else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return usage();
        } else return usage();
    }
    std::vector<Stop> stops = tour();
    if (list) {
        for (const Stop& s : stops) std::cout << s.name << '\n';
        return 0;
    }
    const std::string& chosen = layout.empty() ? only : layout;
    if (!chosen.empty()) {
        std::erase_if(stops, [&](const Stop& s) { return s.name != chosen; });
        if (stops.empty()) {
            std::cerr << "orvikit_tour: no stop named " << chosen << '\n';
            return 2;
        }
    }

    SDL_Window* win = nullptr;
    SDL_Renderer* sdl = nullptr;
    if (window) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
            !(win = SDL_CreateWindow("tour", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0)) ||
            !(sdl = SDL_CreateRenderer(win, -1, 0))) {
            std::cerr << "orvikit_tour: cannot draw in a window: " << SDL_GetError() << '\n';
            return 1;
        }
    }
    {
        HeadlessDriver::Config config;
        config.assetDir = assets;
        config.device = {static_cast<float>(width), static_cast<float>(height)};
        config.logToStderr = false;
        HeadlessDriver driver(config);
        eng::Engine& engine = driver.engine();
        std::unique_ptr<eng::Renderer> renderer;
        std::unique_ptr<eng::Offscreen> offscreen;
        if (window) renderer = std::make_unique<eng::Renderer>(sdl, driver.assets());
        if (draw && !window) offscreen = std::make_unique<eng::Offscreen>(engine.deviceSize(), driver.assets());
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                driver.frames(1);
                if (!renderer) continue;
                SDL_PumpEvents();
                renderer->drawFrame(engine);
                SDL_RenderPresent(sdl);
            }
        };
        frames(10);
        for (const Stop& stop : stops) {
            engine.replaceScene(stop.make(), true);
            frames(60);  // the fade and half a second of the screen
            if (offscreen) offscreen->draw(engine);
            driver.takeEvents();
        }
        if (!layout.empty()) printLayout(engine);
        else std::cout << "peak_rss_kb " << peakRssKb() << '\n';
    }
    if (sdl) SDL_DestroyRenderer(sdl);
    if (win) SDL_DestroyWindow(win);
    if (window) SDL_Quit();
    return 0;
}
