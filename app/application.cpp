/*
 * Sets up the game at launch and carries it through the background and back. launched readies the
 * view, the stored settings and progress and the volume rule before it runs the title scene. What
 * enteredBackground stops, enteringForeground starts again.
 */
#include "app/application.h"

#include "app/globals.h"
#include "app/progress.h"
#include "app/progress_file.h"
#include "app/screens.h"
#include "app/settings_file.h"
#include "app/sound_volumes.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId Title;
}  // namespace screens

void GameApplication::contextAttributes(eng::ContextAttributes& attrs) {
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
}

bool GameApplication::launched(eng::Engine& engine) {
    if (!engine.hasView()) engine.createView("Wrenhollow");
    engine.setDisplayStats(false);
    engine.setFrameInterval(1.0f / 60);
    const eng::Size size = engine.winSize();
    eng::log("main", "ScreenSizeW:%f", static_cast<double>(size.width));
    eng::log("main", "ScreenSizeH:%f", static_cast<double>(size.height));
    isIphone5 = true;
    settings_file::load();
    progress_file::load();
    // Reads the shared settings at every call, so a changed setting counts without installing the
    // rule again.
    engine.setVolumeRule([](const std::string& file) { return soundVolume(settings, file); });
    engine.setDesignResolution({1024, 768});
    engine.runWithScene(makeScene(screens::Title));
    return true;
}

void GameApplication::enteredBackground(eng::Engine& engine) {
    // Saved here because the system may end a backgrounded app without another call, and play time
    // not yet written would go with it.
    progress::flush();
    engine.stopAnimation();
    engine.pauseMusic();
    engine.pauseAllEffects();
}

void GameApplication::enteringForeground(eng::Engine& engine) {
    engine.startAnimation();
    engine.resumeMusic();
    engine.resumeAllEffects();
}

std::unique_ptr<GameApplication> gameMain() {
    eng::log("main", "game library entered");
    return std::make_unique<GameApplication>();
}
