// The bare SDL anchor the game is measured against: SDL2 and SDL2_image only, drawing the same
// pictures at the same places as one screen of the game (a layout printed by
// `orvikit_tour --layout STOP`: one "file x y w h" line per picture, in window pixels), every
// frame at 60 frames per second, each frame presented.
//
//   orvikit_anchor LAYOUT ASSET_DIR [--size WxH] [--seconds S]
//
// The window (1024 x 768 unless --size says) and renderer are asked for as the game asks for
// them; the pictures are read from ASSET_DIR, which for a window showing the design grid
// enlarged is the pack's folder of twins at twice the size. Without --seconds it runs until
// the window is closed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Placed {
    SDL_Texture* texture;
    SDL_Rect at;
};

}  // namespace

int main(int argc, char** argv) {
    double seconds = -1;
    int width = 1024, height = 768;
    bool ok = argc >= 3;
    for (int i = 3; ok && i < argc; i += 2) {
        const std::string option = argv[i];
        ok = i + 1 < argc && (option == "--seconds" || option == "--size");
        if (ok && option == "--seconds") seconds = std::atof(argv[i + 1]);
        if (ok && option == "--size") ok = std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2;
    }
    if (!ok) {
        std::fprintf(stderr, "usage: orvikit_anchor LAYOUT ASSET_DIR [--size WxH] [--seconds S]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_Window* window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;

    std::map<std::string, SDL_Texture*> textures;
    std::vector<Placed> placed;
    std::ifstream layout(argv[1]);
    for (std::string line; std::getline(layout, line);) {
        std::istringstream in(line);
        std::string file;
        SDL_Rect r;
        if (!(in >> file >> r.x >> r.y >> r.w >> r.h)) continue;
        SDL_Texture*& t = textures[file];
        if (!t) {
            SDL_Surface* s = IMG_Load((std::string(argv[2]) + "/" + file).c_str());
            if (!s) continue;
            t = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
        }
        placed.push_back({t, r});
    }

    const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const Uint64 frameTicks = frequency / 60;
    Uint64 due = start;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placed& p : placed) SDL_RenderCopy(renderer, p.texture, nullptr, &p.at);
        SDL_RenderPresent(renderer);
        due += frameTicks;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (seconds >= 0 && static_cast<double>(now - start) / static_cast<double>(frequency) >= seconds) break;
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
        else due = now;
    }
    for (auto& [file, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
