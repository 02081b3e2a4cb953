#include "engine/sdl/offscreen.h"

#include <cmath>

#include <SDL_image.h>

#include "engine/engine.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_assets.h"

namespace eng {

Offscreen::Offscreen(Size pixels, SdlAssets* assets) {
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) {
        error_ = "no pixels to draw on (" + std::to_string(w) + "x" + std::to_string(h) + ")";
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make a surface: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_, assets);
}

Offscreen::~Offscreen() {
    renderer_.reset();  // its textures go before the renderer they belong to
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::draw(const Engine& engine) {
    if (!renderer_) return;
    renderer_->drawFrame(engine);
    SDL_RenderFlush(sdl_);
}

Color Offscreen::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Offscreen::savePng(const std::string& path, std::string& error) const {
    if (!ok()) {
        error = error_;
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = std::string("cannot save the picture: ") + IMG_GetError();
        return false;
    }
    return true;
}

bool saveShot(Engine& engine, const std::string& pngPath, std::string& error) {
    Offscreen target(engine.deviceSize(), dynamic_cast<SdlAssets*>(&engine.assets()));
    if (!target.ok()) {
        error = target.error();
        return false;
    }
    target.draw(engine);
    return target.savePng(pngPath, error);
}

}  // namespace eng
