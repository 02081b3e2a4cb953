/*
 * Runs timed changes on a node, singly or combined into sequences, parallel groups and endless
 * loops. An action must be started with its target before it is stepped. A step returns -1 while
 * the action is still running, otherwise the seconds it did not need. The containers pass that
 * leftover on, so chained actions don't lose part of a frame at each join. Tweens turn elapsed
 * time into a progress value, and their subclasses apply it to the target, which is held by plain
 * pointer and must outlive the stepping.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace eng {

namespace {
// Seconds by which a tween may fall short and still count as finished, so that rounding in summed
// frame times doesn't cost it an extra frame.
constexpr double kTimeSlack = 1e-6;

class MoveToAction : public Tween {
public:
    MoveToAction(float d, Vec2 to) : Tween(d), to_(to) {}
    void begin() override { from_ = target_->position(); }
    // The end value is set directly at 1, because the interpolated sum could miss it by a rounding
    // error.
    void update(float t) override { target_->setPosition(t == 1 ? to_ : from_ + (to_ - from_) * t); }

private:
    Vec2 from_, to_;
};

class ScaleToAction : public Tween {
public:
    ScaleToAction(float d, float sx, float sy) : Tween(d), toX_(sx), toY_(sy) {}
    void begin() override { fromX_ = target_->scaleX(), fromY_ = target_->scaleY(); }
    void update(float t) override {
        if (t == 1) return target_->setScale(toX_, toY_);
        target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
    }

private:
    float fromX_ = 0, fromY_ = 0, toX_, toY_;
};

// Interpolates the plain numbers and doesn't look for the shorter way round: from 350 to 10,
// halfway is 180.
class RotateToAction : public Tween {
public:
    RotateToAction(float d, float deg) : Tween(d), to_(deg) {}
    void begin() override { from_ = target_->rotation(); }
    void update(float t) override { target_->setRotation(t == 1 ? to_ : from_ + (to_ - from_) * t); }

private:
    float from_ = 0, to_;
};

class JumpToAction : public Tween {
public:
    JumpToAction(float d, Vec2 to, float h, int jumps) : Tween(d), to_(to), height_(h), jumps_(jumps) {}
    void begin() override { from_ = target_->position(); }
    void update(float t) override {
        if (t == 1) return target_->setPosition(to_);
        const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
        // A parabola that is 0 at both ends of a hop and height_ in its middle. With 2 jumps, t =
        // 0.25 gives frac 0.5 and the full height; t = 0.5 gives frac 0, back on the line.
        const float lift = height_ * 4 * frac * (1 - frac);
        target_->setPosition(from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t + lift);
    }

private:
    Vec2 from_, to_;
    float height_;
    int jumps_;
};

class DelayAction : public Tween {
public:
    explicit DelayAction(float d) : Tween(d) {}
    void update(float) override {}
};

// With a duration of 0 it takes effect on its first step, not at start, and hands the whole dt on.
class VisibilityAction : public Tween {
public:
    explicit VisibilityAction(bool show) : Tween(0), show_(show) {}
    void update(float) override { target_->setVisible(show_); }

private:
    bool show_;
};

class EaseBackOutAction : public Tween {
public:
    // The base is initialised before inner_, so the duration is read before the pointer is moved
    // away.
    explicit EaseBackOutAction(TweenPtr inner) : Tween(inner->duration()), inner_(std::move(inner)) {}
    void begin() override { inner_->start(target_); }
    void update(float t) override {
        if (t == 1) return inner_->update(1);
        constexpr float s = 1.70158f;
        const float u = t - 1;
        // Runs from 0 to 1 but overshoots on the way: t = 0.5 gives about 1.09, so the inner tween
        // must accept progress above 1. Only its update is driven; its own clock is not used.
        inner_->update(u * u * ((s + 1) * u + s) + 1);
    }

private:
    TweenPtr inner_;
};

class SequenceAction : public Action {
public:
    explicit SequenceAction(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
    void start(Node* target) override {
        target_ = target;
        current_ = 0;
        if (!steps_.empty()) steps_[0]->start(target);
    }
    float step(float dt) override {
        float left = dt;
        while (current_ < steps_.size()) {
            // With steps of 0.2 s and 0.1 s, a dt of 0.25 ends the first with 0.05 left, which the
            // second receives in the same call. An empty sequence returns dt untouched.
            left = steps_[current_]->step(left);
            if (left < 0) return -1;
            // Each step takes its start values when it begins, with the time carried over.
            if (++current_ < steps_.size()) steps_[current_]->start(target_);
        }
        return left;
    }
    float duration() const override {
        float d = 0;
        for (const auto& s : steps_) d += s->duration();
        return d;
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
    Node* target_ = nullptr;
};

class SpawnAction : public Action {
public:
    explicit SpawnAction(std::vector<ActionPtr> parts) : parts_(std::move(parts)), done_(parts_.size()) {}
    void start(Node* target) override {
        std::fill(done_.begin(), done_.end(), false);
        for (auto& p : parts_) p->start(target);
    }
    float step(float dt) override {
        float left = dt;
        bool all = true;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (done_[i]) continue;
            const float r = parts_[i]->step(dt);
            if (r < 0) {
                all = false;
            } else {
                done_[i] = true;
                // The smallest leftover belongs to the part that ended last: parts of 0.2 s and
                // 0.5 s given 0.6 leave 0.4 and 0.1, so 0.1 is returned.
                left = std::min(left, r);
            }
        }
        return all ? left : -1;
    }
    float duration() const override {
        float d = 0;
        for (const auto& p : parts_) d = std::max(d, p->duration());
        return d;
    }

private:
    // Must stay declared before done_, whose size is taken from it in the constructor.
    std::vector<ActionPtr> parts_;
    std::vector<bool> done_;
};

class RepeatForeverAction : public Action {
public:
    explicit RepeatForeverAction(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node* target) override {
        target_ = target;
        inner_->start(target);
    }
    float step(float dt) override {
        float left = dt;
        // A cycle of no length would spin; it runs once a frame instead.
        for (int guard = 0; guard < 1000; ++guard) {
            left = inner_->step(left);
            if (left < 0) return -1;
            // Restarting makes the inner action read its start values again, from wherever the
            // last cycle left the node.
            inner_->start(target_);
            if (inner_->duration() <= 0) return -1;
        }
        return -1;
    }
    // Negative stands for endless; step likewise never reports an end, so nothing placed after
    // this in a sequence is reached.
    float duration() const override { return -1; }

private:
    ActionPtr inner_;
    Node* target_ = nullptr;
};
}  // namespace

void Tween::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    begin();
}

float Tween::step(float dt) {
    elapsed_ += dt;
    // A zero duration always passes this test, which also keeps the division below from dividing
    // by zero.
    if (elapsed_ + kTimeSlack >= duration_) {
        update(1);
        // Clamped because a finish within the slack would give a tiny negative leftover, which
        // callers would read as still running.
        return static_cast<float>(std::max(0.0, elapsed_ - duration_));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1;
}

TweenPtr MoveTo(float d, Vec2 to) { return std::make_unique<MoveToAction>(d, to); }
TweenPtr ScaleTo(float d, float s) { return std::make_unique<ScaleToAction>(d, s, s); }
TweenPtr ScaleTo(float d, float sx, float sy) { return std::make_unique<ScaleToAction>(d, sx, sy); }
TweenPtr RotateTo(float d, float deg) { return std::make_unique<RotateToAction>(d, deg); }
TweenPtr JumpTo(float d, Vec2 to, float h, int jumps) { return std::make_unique<JumpToAction>(d, to, h, jumps); }
TweenPtr DelayTime(float d) { return std::make_unique<DelayAction>(d); }
TweenPtr Show() { return std::make_unique<VisibilityAction>(true); }
TweenPtr Hide() { return std::make_unique<VisibilityAction>(false); }
TweenPtr EaseBackOut(TweenPtr inner) { return std::make_unique<EaseBackOutAction>(std::move(inner)); }
// Takes ownership of the steps; none may be null, as they are used unchecked.
ActionPtr SequenceOf(std::vector<ActionPtr> steps) { return std::make_unique<SequenceAction>(std::move(steps)); }
ActionPtr SpawnOf(std::vector<ActionPtr> parts) { return std::make_unique<SpawnAction>(std::move(parts)); }
ActionPtr RepeatForever(ActionPtr inner) { return std::make_unique<RepeatForeverAction>(std::move(inner)); }

}  // namespace eng
