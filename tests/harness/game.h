// The test harness: boots the whole game headless on the bundled asset pack, through the same
// driver as `orvikit --headless`, and lets a test tap, drag and wait in design units, then look
// at the running screen's own fields and nodes and at the recorded events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/screen.h"
#include "engine/engine.h"
#include "engine/events.h"

class HeadlessDriver;

class Game {
public:
    struct Options {
        eng::Size device{1024, 768};  // the window size before the design resolution applies
        std::uint32_t seed = 1;
        std::string assets{};  // the asset folder; the bundled pack when empty
        std::string data{};    // the folder of the files kept across runs (--data); none when empty
        std::string today{};   // the day taken for today (--today); the engine's fixed day when empty
    };
    // Resets the game's shared variables to their start values and launches into the title
    // screen; the first scene is running when the constructor returns (no frame has run yet).
    Game();
    explicit Game(Options options);
    ~Game();

    // Script commands (design units, origin bottom-left); each runs the frames the driver runs.
    void tap(float x, float y);
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void cancel(float x, float y, int id = 0);
    void drag(float x1, float y1, float x2, float y2, int steps = 10);
    void back();
    void key(eng::Key key);
    void text(const std::string& utf8);
    void wait(double seconds);
    void frames(int n);
    void background();
    void foreground();

    // Taps the centre of a node's box in window design units.
    void tapNode(const eng::Node* node);

    // Replaces the running scene with a fresh S at once (no fade) and runs one frame, so a test
    // can start on any screen.
    template <class S>
    S* open() {
        eng::Engine::get().replaceScene(Screen::createScene<S>(), false);
        frames(1);
        return screen<S>();
    }
    // The running scene's screen layer as S, or nullptr when another screen runs.
    template <class S>
    S* screen() const {
        eng::Scene* scene = eng::Engine::get().runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->children())
            if (auto* s = dynamic_cast<S*>(child.get())) return s;
        return nullptr;
    }
    std::string sceneName() const;
    // The running scene's last sprite of that picture, or nullptr.
    const eng::Sprite* findSprite(const std::string& file) const;

    // The next random draws (random_int and random_u32 alike) return these values.
    void queueRandom(std::initializer_list<std::int64_t> values);

    // Events since the last take, then forgotten.
    std::vector<eng::Event> takeEvents();

    nlohmann::json dump() const;
    void shot(const std::string& pngPath);

    eng::Engine& engine() const;
    HeadlessDriver& driver() const { return *driver_; }

private:
    std::unique_ptr<HeadlessDriver> driver_;
};
