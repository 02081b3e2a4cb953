/* The browser benchmarks' bare page: SDL2 alone, built by bench/web_figures.py with the same
 * Emscripten and the same browser libraries as the game, in a canvas sized as the game's (its
 * CSS pixels times the device's pixel ratio). The page's address says what each frame does:
 *   ?clear  clears the whole canvas and draws one pixel (the loop of a game that draws every
 *           frame whole, at least);
 *   ?idle   nothing at all (the loop of a game that keeps its frame callback on a still screen).
 * Either way the first frame draws, so that a page's first drawn frame can be timed. */
#include <emscripten.h>
#include <SDL.h>

static SDL_Renderer *renderer;
static int clearing;
static int drawn;

static void frame(void) {
    if (!clearing && drawn) return;
    drawn = 1;
    SDL_SetRenderDrawColor(renderer, 77, 159, 230, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dot = {0, 0, 1, 1};
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer, &dot);
    SDL_RenderPresent(renderer);
}

int main(void) {
    clearing = EM_ASM_INT({ return location.search == '?idle' ? 0 : 1; });
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window *window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
