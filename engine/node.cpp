/*
 * Keeps a tree of nodes that own their children, places them through chained affine transforms,
 * and advances each node's actions and timed calls by frame. Removal has two stages: a node is
 * first only marked, and a later sweep from above destroys it, so a callback can remove its own
 * node while that node's code is still running. Actions and timers remember the frame they were
 * added in and stay idle until a later one. Ids, frame numbers and the listener register come from
 * the engine; without one, nodes still work, with 0 for id and start frame.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/textfield.h"

namespace eng {

namespace {
// Calls come due when their time has passed, give or take float rounding of the frame step.
constexpr double kTimeSlack = 1e-6;
std::size_t liveNodes = 0;
}  // namespace

Node::Node() : id_(Engine::exists() ? Engine::get().nextNodeId() : 0) { ++liveNodes; }

Node::~Node() {
    --liveNodes;
    if (!Engine::exists()) return;
    // The engine holds raw listener pointers, so they must leave its register before the listeners
    // are destroyed.
    for (auto& l : listeners_) Engine::get().listenerRemoved(l.get());
}

std::size_t Node::liveCount() { return liveNodes; }

void Node::adopt(std::unique_ptr<Node> child, int z) {
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    lookChanged();
}

// Returns a snapshot of raw pointers in drawing order, lowest z first. Arrival numbers settle
// equal z, since std::sort alone does not keep the order of equals.
std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    std::sort(out.begin(), out.end(),
              [](const Node* a, const Node* b) { return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_; });
    return out;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z again must not renew the arrival number, or the node would jump in front
    // of its equals.
    if (z == z_) return;
    z_ = z;
    lookChanged();
    // A node moved to another z-order draws after the siblings already there.
    if (parent_) arrival_ = parent_->nextArrival_++;
}

void Node::setOpacity(int opacity) { update(opacity_, std::clamp(opacity, 0, 255)); }

void Node::removeFromParent() {
    removalPending_ = true;
    lookChanged();
}

// A mark on an ancestor counts too, because sweeping that ancestor destroys this node with it.
bool Node::isBeingRemoved() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->removalPending_) return true;
    return false;
}

void Node::sweepRemoved() {
    // Marked children go first, with their whole subtrees, so the recursion visits only survivors.
    std::erase_if(children_, [](const std::unique_ptr<Node>& c) { return c->removalPending_; });
    for (auto& c : children_) c->sweepRemoved();
}

Affine Node::nodeToParentTransform() const {
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vec2 a{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // When the anchor is ignored, position names the unscaled box's bottom-left corner, yet
    // scaling and rotation still turn about the anchor. Size 100x50, anchor 0.5, position 0 and
    // scale 2 give tx = 50 - 2 * 50 = -50, so x runs from -50 to 150.
    const Vec2 origin = ignoreAnchorForPosition_ ? position_ + a : position_;
    // translate(origin) * rotate (clockwise) * scale * translate(-anchor point)
    Affine m{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, origin.x, origin.y};
    m.tx -= m.a * a.x + m.c * a.y;
    m.ty -= m.b * a.x + m.d * a.y;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyBox({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::worldBox() const { return nodeToWorldTransform().applyBox({0, 0, contentSize_.width, contentSize_.height}); }

// Under a zero scale the inverse is all zeros, so every world point becomes (0, 0).
Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

void Node::runAction(std::unique_ptr<Action> action) {
    action->start(this);
    actions_.push_back({std::move(action), Engine::exists() ? Engine::get().frameCount() : 0});
}

void Node::stopAllActions() { actions_.clear(); }

int Node::numberOfRunningActions() const { return static_cast<int>(actions_.size()); }

// A step result of zero or more means the action has finished and is dropped; a negative one keeps
// it.
void Node::stepActions(float dt, std::uint64_t frame) {
    // Actions cannot start others while stepping, so the list is stable during the loop;
    // an action started during this frame first moves on the next one.
    std::erase_if(actions_, [&](RunningAction& ra) { return ra.startFrame < frame && ra.action->step(dt) >= 0; });
}

// A live one-shot call with this key wins: the new delay and function are discarded. Repeating
// calls are checked apart, so one of each kind may share a key.
void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    for (const Timer& t : timers_)
        if (!t.dead && !t.repeat && t.key == key) return;
    timers_.push_back({key, delay, false, std::move(fn), Engine::exists() ? Engine::get().frameCount() : 0});
}

void Node::schedule(const std::string& key, float interval, std::function<void()> fn) {
    for (const Timer& t : timers_)
        if (!t.dead && t.repeat && t.key == key) return;
    timers_.push_back({key, interval, true, std::move(fn), Engine::exists() ? Engine::get().frameCount() : 0});
}

void Node::unscheduleAll() {
    // Only marked, since a callback may call this while fireDueCalls is walking the list by index.
    for (Timer& t : timers_) t.dead = true;
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.dead && t.key == key; });
}

int Node::pendingCalls() const {
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Node::fireDueCalls(float dt, std::uint64_t frame) {
    // Callbacks may schedule or cancel calls of this node: walk by index over the timers that
    // existed when the frame began, and sweep the finished ones afterwards.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].dead || timers_[i].startFrame >= frame) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + kTimeSlack < timers_[i].delay) continue;
        // Copied because the call may schedule another, and growing the vector would move the
        // stored function while it runs.
        std::function<void()> fn = timers_[i].fn;
        // The remainder carries over, so the rhythm does not drift: at interval 0.1 and steps of
        // 0.04 it fires at 0.12 and keeps 0.02. A one-shot is dead before its call, which may
        // therefore reuse the key.
        if (timers_[i].repeat) timers_[i].elapsed -= timers_[i].delay;
        else timers_[i].dead = true;
        fn();
        if (isBeingRemoved()) break;  // the call took its own node away
    }
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

// Lowers `due` to this node's earliest call and never raises it, so one variable can be passed
// through many nodes. False means the node changes every frame, and `due` is left untouched.
bool Node::stillUntil(double& due) const {
    if (!actions_.empty() || movesByItself()) return false;
    for (const Timer& t : timers_)
        if (!t.dead) due = std::min(due, t.delay - t.elapsed - kTimeSlack);
    return true;
}

// The node owns the listener; the returned pointer is valid only as long as the node keeps it.
Listener* Node::addListener(std::unique_ptr<Listener> listener) {
    listener->owner_ = this;
    Listener* raw = listener.get();
    listeners_.push_back(std::move(listener));
    if (Engine::exists()) Engine::get().listenerAdded(raw);
    return raw;
}

std::string Node::screenName() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->kind() == NodeKind::Layer) return static_cast<const Layer*>(n)->className();
    return "";
}

}  // namespace eng
