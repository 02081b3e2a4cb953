// Frames drawn without a window or video driver: a software renderer over a surface of the
// window's size in pixels. The headless driver's `shot`, tests and benchmarks draw through it.
// [x] software drawing at any size  [x] pixel reads  [x] PNG shots  [ ] GPU drawing
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/geometry.h"
#include "engine/sdl/sdl_handles.h"

namespace eng {

class Engine;
class Renderer;
class SdlAssets;

class Offscreen {
public:
    // Pictures and fonts come from `assets`, which outlives the offscreen target.
    Offscreen(Size pixels, SdlAssets& assets);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // False when the surface or renderer could not be made; error() says why.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws the engine's current frame. Textures are kept between calls.
    void draw(const Engine& engine);
    // The colour at pixel (x, y), origin top-left, of the last frame drawn.
    Color pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdl_.get(); }
    Renderer& renderer() const { return *renderer_; }
    [[nodiscard]] bool savePng(const std::string& path, std::string& error) const;

private:
    // In this order, so that the renderer's textures go before the SDL renderer and the SDL
    // renderer before the surface it draws on.
    SurfacePtr surface_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

}  // namespace eng
