// Pieces shared by the tests of the SDL side: a temporary folder of small pictures written by the
// test itself, and an engine over it on the 1024 x 768 design grid.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/sdl/sdl_assets.h"
#include "harness/temp_folder.h"

// A temporary folder with writers of small pictures.
class TestFiles : public TempFolder {
public:
    // A picture of w x h pixels in one colour, as PNG or (by the name's ending) JPEG.
    void writeImage(const std::string& name, int w, int h, eng::Color c) const {
        std::filesystem::create_directories((path() / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        const int rc = name.ends_with(".jpg") ? IMG_SaveJPG(s, file(name).c_str(), 95)
                                              : IMG_SavePNG(s, file(name).c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << IMG_GetError();
    }
    // A picture of w x h pixels in four colours: top-left, top-right, bottom-left, bottom-right.
    void writeQuarters(const std::string& name, int w, int h, const eng::Color (&c)[4]) const {
        std::filesystem::create_directories((path() / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        for (int i = 0; i < 4; ++i) {
            const SDL_Rect r{i % 2 ? w / 2 : 0, i / 2 ? h / 2 : 0, w / 2, h / 2};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c[i].r, c[i].g, c[i].b, c[i].a));
        }
        const int rc = IMG_SavePNG(s, file(name).c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << IMG_GetError();
    }
};

// An engine over real files in `folder`, design grid 1024 x 768 on a window of `device` pixels.
struct SdlEngine {
    eng::SdlAssets* assets;
    eng::Engine engine;

    explicit SdlEngine(const std::filesystem::path& folder, eng::Size device = {1024, 768})
        : SdlEngine(std::make_unique<eng::SdlAssets>(folder.string()), device) {}
    SdlEngine(std::unique_ptr<eng::SdlAssets> a, eng::Size device) : assets(a.get()), engine(std::move(a), device) {
        engine.setDesignResolution({1024, 768});
        engine.setLogToStderr(false);
    }
    // A running scene with one plain layer, which is handed back.
    eng::Layer* runEmptyScene() {
        auto scene = std::make_unique<eng::Scene>();
        eng::Layer* layer = scene->addChild(std::make_unique<eng::Layer>());
        engine.runWithScene(std::move(scene));
        return layer;
    }
};
