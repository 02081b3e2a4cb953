// Actions: timed changes of a node (move, scale, rotate, jump, show, hide) and the ways to
// combine them (sequence, spawn, repeat forever, ease). Actions see only the frame's dt.
#pragma once

#include <memory>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Begins (or begins again) on target, taking the target's current values as the start.
    virtual void start(Node* target) = 0;
    // Advances by dt. Returns the time left over once the action has finished (>= 0, carried
    // on by a sequence to its next step), or a negative number while it still runs.
    virtual float step(float dt) = 0;
    virtual float duration() const = 0;
};

// An action with a duration whose progress is a fraction 0..1; easing wraps these.
class Tween : public Action {
public:
    explicit Tween(float duration) : duration_(duration) {}
    void start(Node* target) override;
    float step(float dt) override;
    float duration() const override { return duration_; }
    // Sets the target for progress t; t == 1 sets the exact end value. Eased progress may pass
    // beyond 1 on the way (an overshoot), which is not the end.
    virtual void update(float t) = 0;

protected:
    virtual void begin() {}
    Node* target_ = nullptr;

private:
    float duration_;
    double elapsed_ = 0;
};

using ActionPtr = std::unique_ptr<Action>;
using TweenPtr = std::unique_ptr<Tween>;

TweenPtr MoveTo(float duration, Vec2 to);
TweenPtr ScaleTo(float duration, float scale);
TweenPtr ScaleTo(float duration, float scaleX, float scaleY);
TweenPtr RotateTo(float duration, float degrees);
// Hops to a point in `jumps` arcs of the given height (in the parent's units).
TweenPtr JumpTo(float duration, Vec2 to, float height, int jumps);
TweenPtr DelayTime(float duration);
TweenPtr Show();
TweenPtr Hide();
// Overshoots its target a little and settles back, like a spring.
TweenPtr EaseBackOut(TweenPtr inner);

ActionPtr SequenceOf(std::vector<ActionPtr> steps);
ActionPtr SpawnOf(std::vector<ActionPtr> parts);
ActionPtr RepeatForever(ActionPtr inner);

template <class... A>
ActionPtr Sequence(A&&... steps) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return SequenceOf(std::move(v));
}

template <class... A>
ActionPtr Spawn(A&&... parts) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return SpawnOf(std::move(v));
}

}  // namespace eng
