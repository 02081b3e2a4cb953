#include "app/files_wait.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/screens.h"
#include "engine/engine.h"
#include "engine/layer.h"

namespace {

FilesWait* current = nullptr;

// A ring of dots on the tapped tile, a bright head with a fading tail going round it one dot
// every 0.08 s: a sign of life on the very thing the child asked for, needing no file of the
// pack. The ring and its dots sit on a dark disc in the pack's navy, so that they show on any
// picture; the head is the pack's yellow. The ring's radius is a share of the tile's smaller
// side, within bounds that keep it readable on a small tile and modest on a large one.
constexpr int kDots = 12, kTail = 4;
constexpr float kStepSeconds = 0.08f;
constexpr float kRingShare = 0.22f, kLeastRing = 26, kMostRing = 48;
constexpr float kDotShare = 0.22f;   // of the ring's radius
constexpr float kDiscMargin = 1.8f;  // dots' radii beyond the ring
constexpr eng::Color kDisc{29, 53, 87, 170}, kDim{255, 255, 255, 150}, kLit{255, 209, 102, 255};
// Above everything a screen draws.
constexpr int kOnTop = 10000;

}  // namespace

void FilesWait::goTo(ScreenId to, bool fade, const eng::Node* tapped) {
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
        current->placeOn(tapped);
        return;
    }
    eng::Scene* scene = engine.runningScene();
    if (!scene) return;
    scene->addChild(std::unique_ptr<FilesWait>(new FilesWait(to, fade, tapped)), kOnTop);
}

FilesWait* FilesWait::active() { return current; }

FilesWait::FilesWait(ScreenId to, bool fade, const eng::Node* tapped) : to_(to), fade_(fade) {
    current = this;
    eng::Engine::get().holdInput(true);
    dots_ = addChild(eng::DotNode::create());
    placeOn(tapped);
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

void FilesWait::placeOn(const eng::Node* tapped) {
    const eng::Size win = eng::Engine::get().winSize();
    eng::Rect box{0, 0, win.width, win.height};
    if (tapped) box = tapped->worldBox();
    setPosition(box.center());
    radius_ = std::clamp(std::min(box.width(), box.height()) * kRingShare, kLeastRing, kMostRing);
    drawProgress();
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
    const float dot = radius_ * kDotShare;
    dots_->drawDot({0, 0}, radius_ + dot * kDiscMargin, kDisc);
    for (int i = 0; i < kDots; ++i) {
        // Clockwise from the top, the head at step_.
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * i / kDots;
        const eng::Vec2 at{radius_ * std::cos(angle), radius_ * std::sin(angle)};
        // The head full, its tail fading towards the dim dots' strength.
        const int behind = (step_ - i + kDots) % kDots;
        eng::Color c = kDim;
        if (behind < kTail) {
            c = kLit;
            c.a = static_cast<std::uint8_t>(kDim.a + (kLit.a - kDim.a) * (kTail - behind) / kTail);
        }
        dots_->drawDot(at, dot, c);
    }
}
