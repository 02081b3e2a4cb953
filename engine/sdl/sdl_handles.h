// Owning handles for SDL objects: each one frees its object with the matching SDL call when it
// goes, so no code of ours destroys an SDL object by hand.
// [x] windows, renderers, textures, surfaces, fonts, sound chunks  [ ] music, RW streams
#pragma once

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace eng {

struct SdlDelete {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
    void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
    void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
    void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
    void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
    void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDelete>;

using WindowPtr = SdlPtr<SDL_Window>;
using RendererPtr = SdlPtr<SDL_Renderer>;
using TexturePtr = SdlPtr<SDL_Texture>;
using SurfacePtr = SdlPtr<SDL_Surface>;
using FontPtr = SdlPtr<TTF_Font>;
using ChunkPtr = SdlPtr<Mix_Chunk>;

}  // namespace eng
