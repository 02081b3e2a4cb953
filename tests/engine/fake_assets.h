// A fixed table of images, fonts, particle descriptions and sounds for the engine's own tests,
// and the few pieces every tiny scene needs: one engine per test on the 1024 x 768 design grid,
// a layer with a name that counts its releases, and a scene holding it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/layer.h"
#include "engine/utf8.h"

// Anything not in the tables is missing; `broken` files exist but cannot be read.
class FakeAssets : public eng::Assets {
public:
    std::map<std::string, eng::Size> images{
        {"ball.png", {40, 30}}, {"wide.png", {200, 100}}, {"square.png", {100, 100}}};
    // A rendered character is half as wide as the font size and as high as it.
    std::set<std::string> fonts{"arial.ttf"};
    std::map<std::string, std::string> particles{{"stars.plist", R"(<plist><dict>
        <key>maxParticles</key><integer>50</integer>
        <key>lifespan</key><real>0.5</real>
        <key>speed</key><real>0</real>
        </dict></plist>)"},
                                                 {"garbled.plist", "<plist><dict><key>"}};
    std::set<std::string> sounds{"click.mp3", "correct.mp3"};
    std::map<std::string, double> soundLengths{{"click.mp3", 0.1}, {"correct.mp3", 0.5}};
    std::map<std::string, std::string> broken{{"torn.png", "cannot decode: bad header"},
                                              {"hiss.mp3", "cannot decode: not an mp3 stream"}};

    eng::Loaded<eng::Size> imageSize(const std::string& file) override {
        if (auto b = broken.find(file); b != broken.end()) return {std::nullopt, b->second};
        if (auto i = images.find(file); i != images.end()) return {i->second, ""};
        return {std::nullopt, "missing"};
    }
    eng::Loaded<eng::Size> textSize(const std::string& font, float size, const std::string& text) override {
        if (!fonts.contains(font)) return {std::nullopt, "missing"};
        return {eng::Size{static_cast<float>(eng::utf8::length(text)) * size / 2, size}, ""};
    }
    eng::Loaded<eng::ParticleDesc> particleDesc(const std::string& file) override {
        auto p = particles.find(file);
        if (p == particles.end()) return {std::nullopt, "missing"};
        std::string error;
        auto desc = eng::parseParticleDesc(p->second, error);
        return {desc, error};
    }
    std::string soundError(const std::string& file) override {
        if (auto b = broken.find(file); b != broken.end()) return b->second;
        return sounds.contains(file) ? "" : "missing";
    }
    double soundSeconds(const std::string& file) override {
        auto l = soundLengths.find(file);
        return l == soundLengths.end() ? 0 : l->second;
    }
};

// The engine of one test. `assets` stays owned by the engine; tests may edit its tables.
struct TinyEngine {
    FakeAssets* assets;
    eng::Engine engine;

    explicit TinyEngine(std::unique_ptr<FakeAssets> a = std::make_unique<FakeAssets>())
        : assets(a.get()), engine(std::move(a), {1024, 768}) {
        engine.setDesignResolution({1024, 768});
        engine.setLogToStderr(false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame();
    }
};

// A screen-like layer with a name; `released` (if given) counts how often one was destroyed.
class TestLayer : public eng::Layer {
public:
    explicit TestLayer(std::string name = "TestLayer", int* released = nullptr)
        : name_(std::move(name)), released_(released) {}
    ~TestLayer() override {
        if (released_) ++*released_;
    }
    std::string className() const override { return name_; }

private:
    std::string name_;
    int* released_;
};

// A scene whose only child (z-order 0) is a fresh TestLayer; `layer` receives it.
inline std::unique_ptr<eng::Scene> sceneWithLayer(TestLayer*& layer, std::string name = "TestLayer",
                                                  int* released = nullptr) {
    auto scene = std::make_unique<eng::Scene>();
    layer = scene->addChild(std::make_unique<TestLayer>(std::move(name), released));
    return scene;
}
