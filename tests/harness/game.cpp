/*
 * Boots a game by resetting the globals and then building a HeadlessDriver, through which the
 * engine is reached. Input, time, event and picture calls pass straight to the driver, while the
 * scene queries and the random queue go to its engine.
 */
#include "harness/game.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "harness/temp_folder.h"
#include "platform/desktop/headless_driver.h"

namespace {

// The shared variables live for the whole test binary; every game starts from their start values.
void resetGlobals() {
    // A global that a game can change needs its start value here, or one test's value reaches the
    // next test in the same process.
    isIphone5 = false;
    whichABC_Choose = 0;
    whichCategory = 0;
    whichWord = 0;
    i5_Width = 0;
    game_mode = 0;
    Current_level = 0;
    settings = Settings{};
    settingsFileLeftAlone = false;
    settingsUnkeptLogged = false;
    family = progress::Family{};
    progressFile = ProgressFileState{};
}

// Only an empty asset folder is replaced here; empty data and today strings are passed on as they
// are.
HeadlessDriver::Config configFor(const Game::Options& options) {
    HeadlessDriver::Config config;
    config.assetDir = options.assets.empty() ? bundledAssets().string() : options.assets;
    config.seed = options.seed;
    config.device = options.device;
    config.logToStderr = false;
    config.dataDir = options.data;
    config.today = options.today;
    return config;
}

}  // namespace

Game::Game() : Game(Options{}) {}

Game::Game(Options options) {
    // The reset comes before the driver is built, because the launch would otherwise run with the
    // previous game's values.
    resetGlobals();
    driver_ = std::make_unique<HeadlessDriver>(configFor(options));
}

// Defaulted here, where HeadlessDriver is a complete type: the header only declares it, and
// unique_ptr cannot delete an incomplete type.
Game::~Game() = default;

void Game::tap(float x, float y) { driver_->tap({x, y}); }
void Game::down(float x, float y, int id) { driver_->touch(eng::TouchPhase::Began, {x, y}, id); }
void Game::move(float x, float y, int id) { driver_->touch(eng::TouchPhase::Moved, {x, y}, id); }
void Game::up(float x, float y, int id) { driver_->touch(eng::TouchPhase::Ended, {x, y}, id); }
void Game::cancel(float x, float y, int id) { driver_->touch(eng::TouchPhase::Cancelled, {x, y}, id); }
void Game::drag(float x1, float y1, float x2, float y2, int steps) { driver_->drag({x1, y1}, {x2, y2}, steps); }
void Game::back() { driver_->back(); }
void Game::key(eng::Key key) { driver_->key(key); }
void Game::text(const std::string& utf8) { driver_->text(utf8); }
void Game::wait(double seconds) { driver_->wait(seconds); }
void Game::frames(int n) { driver_->frames(n); }
void Game::background() { driver_->background(); }
void Game::foreground() { driver_->foreground(); }

// The visit goes on after a match, so a later sprite replaces an earlier one. A scene must be
// running.
const eng::Sprite* Game::findSprite(const std::string& file) const {
    const eng::Sprite* found = nullptr;
    engine().runningScene()->visitTree([&](const eng::Node& n) {
        if (const auto* s = dynamic_cast<const eng::Sprite*>(&n); s && s->file() == file) found = s;
    });
    return found;
}

void Game::tapNode(const eng::Node* node) {
    // ASSERT_NE returns from this function only: the calling test carries on, with a failure
    // recorded and no tap made.
    ASSERT_NE(node, nullptr) << "tapNode on a node that does not exist";
    const eng::Vec2 c = node->worldBox().center();
    tap(c.x, c.y);
}

std::string Game::sceneName() const {
    const eng::Scene* scene = engine().runningScene();
    return scene ? scene->name() : "";
}

void Game::queueRandom(std::initializer_list<std::int64_t> values) {
    for (std::int64_t v : values) engine().random().queue(v);
}

std::vector<eng::Event> Game::takeEvents() { return driver_->takeEvents(); }

nlohmann::json Game::dump() const { return driver_->dump(); }

void Game::shot(const std::string& pngPath) {
    std::string error;
    // A failed picture marks the test as failed but lets it continue.
    if (!driver_->shot(pngPath, error)) ADD_FAILURE() << "shot " << pngPath << ": " << error;
}

eng::Engine& Game::engine() const { return driver_->engine(); }
