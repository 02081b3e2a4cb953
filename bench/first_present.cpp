// Loaded before SDL into a program (LD_PRELOAD), ends it at its first presented frame and
// prints the wall-clock time of that moment as "first_present S.NNNNNNNNN" on standard error,
// so a script can time launch to first drawn window the same way for any SDL program.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first_present %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stderr);
    _exit(0);
}
