#include "app/files_wait.h"

#include <memory>

#include "app/screens.h"
#include "engine/engine.h"
#include "engine/layer.h"

namespace {

FilesWait* current = nullptr;

// Three dots in a row near the bottom middle of the window, below every screen's buttons, the
// lit one moving on every 0.2 s: a sign of life that needs no file of the pack. Each sits on a
// dark rim so that it shows on any picture.
constexpr int kDots = 3;
constexpr float kSpacing = 36, kRadius = 10, kRim = 3, kStepSeconds = 0.2f;
constexpr eng::Color kRimColor{29, 53, 87, 200}, kDim{255, 255, 255, 255}, kLit{255, 209, 102, 255};
// Above everything a screen draws.
constexpr int kOnTop = 10000;

}  // namespace

void FilesWait::goTo(ScreenId to, bool fade) {
    eng::Engine& engine = eng::Engine::get();
    if (packageIn(packageOf(to))) {
        // A request that needs no wait ends the one before it: the last request wins.
        if (current) current->end();
        engine.replaceScene(makeScene(to), fade);
        return;
    }
    if (current) {
        current->to_ = to;
        current->fade_ = fade;
        return;
    }
    eng::Scene* scene = engine.runningScene();
    if (!scene) return;
    scene->addChild(std::unique_ptr<FilesWait>(new FilesWait(to, fade)), kOnTop);
}

FilesWait* FilesWait::active() { return current; }

FilesWait::FilesWait(ScreenId to, bool fade) : to_(to), fade_(fade) {
    current = this;
    eng::Engine& engine = eng::Engine::get();
    engine.holdInput(true);
    const eng::Size win = engine.winSize();
    setPosition({win.width / 2, win.height / 12});
    dots_ = addChild(eng::DotNode::create());
    drawProgress();
    schedule("package", 0, [this] { check(); });
    schedule("progress", kStepSeconds, [this] {
        step_ = (step_ + 1) % kDots;
        drawProgress();
    });
}

FilesWait::~FilesWait() {
    if (current != this) return;
    current = nullptr;
    if (eng::Engine::exists()) eng::Engine::get().holdInput(false);
}

void FilesWait::check() {
    if (!packageIn(packageOf(to_))) return;
    end();
    eng::Engine::get().replaceScene(makeScene(to_), fade_);
}

void FilesWait::end() {
    unscheduleAll();
    current = nullptr;
    eng::Engine::get().holdInput(false);
    removeFromParent();
}

void FilesWait::drawProgress() {
    dots_->clear();
    for (int i = 0; i < kDots; ++i) {
        const eng::Vec2 center{(static_cast<float>(i) - 1) * kSpacing, 0};
        dots_->drawDot(center, kRadius + kRim, kRimColor);
        dots_->drawDot(center, kRadius, i == step_ ? kLit : kDim);
    }
}
