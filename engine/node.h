// The scene-graph node: transform, look, children, running actions, scheduled calls and input
// listeners. A parent owns its children; everything else holds plain pointers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Action;
class Listener;

enum class NodeKind { Node, Scene, Layer, Sprite, Label, Particles, Dots, TextField };

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind kind() const { return NodeKind::Node; }
    // Unique within a run, in creation order; the driver's dump names nodes by it.
    int id() const { return id_; }
    // Nodes alive in the process: what a test compares with the nodes it can reach, so that a
    // node kept alive outside every scene shows up.
    static std::size_t liveCount();

    // Children. The parent takes ownership and hands back a plain pointer to the child.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::move(child), z);
        return raw;
    }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Children in drawing order: by local z-order, ties in the order they were added.
    std::vector<Node*> sortedChildren() const;
    // Takes the node out of the frame at once: from now on its subtree runs no calls or actions
    // and hears no input. The nodes themselves are released at the end of the frame, so code
    // that still holds a pointer (an action of the node, a handler) finishes safely.
    void removeFromParent();
    bool removalPending() const { return removalPending_; }
    // True when this node or one above it waits for removal.
    bool isBeingRemoved() const;

    void setPosition(Vec2 p) { update(position_, p); }
    void setPosition(float x, float y) { update(position_, Vec2{x, y}); }
    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) {
        update(scaleX_, sx);
        update(scaleY_, sy);
    }
    void setScaleX(float s) { update(scaleX_, s); }
    void setScaleY(float s) { update(scaleY_, s); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    void setRotation(float degrees) { update(rotation_, degrees); }
    float rotation() const { return rotation_; }

    // 0 (transparent) to 255 (opaque); screens mark states with exact values such as 250.
    void setOpacity(int opacity);
    int opacity() const { return opacity_; }
    void setVisible(bool v) { update(visible_, v); }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }

    // Fraction of the content size that sits at the position; the centre unless changed.
    void setAnchor(Vec2 a) { update(anchor_, a); }
    Vec2 anchor() const { return anchor_; }
    Size contentSize() const { return contentSize_; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // The content rectangle through this node's transform, in the parent's coordinates.
    Rect boundingBox() const;
    // The content rectangle through every transform up to the scene, in design units.
    Rect worldBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // Actions: any number at once; starting one stops none.
    void runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    int numberOfRunningActions() const;

    // Scheduled calls. A one-shot request whose key is still pending is ignored: the pending
    // call keeps its time. A delay of 0 fires on the next frame; a repeating call fires first
    // one interval after the request.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    void schedule(const std::string& key, float interval, std::function<void()> fn);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // Calls of this node still waiting to fire (repeating ones included).
    int pendingCalls() const;

    // Listeners live only while their node is in the running scene.
    Listener* addListener(std::unique_ptr<Listener> listener);
    const std::vector<std::unique_ptr<Listener>>& listeners() const { return listeners_; }

    // Grows whenever anything that shows on screen changes anywhere: a node's transform, look,
    // children or content, a scene replacement or fade step. A window that sees the same value
    // as at its last drawing has nothing new to show.
    static std::uint64_t lookGeneration() { return lookGeneration_; }
    static void lookChanged() { ++lookGeneration_; }

    // Calls `visit` with this node and then with every node below it.
    template <class F>
    void visitTree(F&& visit) const {
        visit(*this);
        for (const auto& c : children()) c->visitTree(visit);
    }

    // Class name of the screen layer this node belongs to ("" above any screen).
    virtual std::string screenName() const;

protected:
    void setContentSize(Size s) { update(contentSize_, s); }
    // Sets a field that shows on screen, noting the change when there is one.
    template <class T>
    static void update(T& field, const T& value) {
        if (field == value) return;
        field = value;
        lookChanged();
    }
    // Layers and scenes keep their position at the bottom-left corner and scale about the anchor.
    bool ignoreAnchorForPosition_ = false;

private:
    // The engine steps every node of its scenes once a frame through these.
    friend class Engine;
    void fireDueCalls(float dt, std::uint64_t frame);
    void stepActions(float dt, std::uint64_t frame);
    // A node that moves by itself each frame (a particle effect) steps here, after its actions.
    virtual void stepSimulation(float) {}
    // Whether its next step changes something (particles out or coming).
    virtual bool movesByItself() const { return false; }
    // Whether a frame can pass over the node changing nothing but its calls' clocks: no action
    // runs and it does not move by itself; `due` is lowered to the time until its next call.
    bool stillUntil(double& due) const;
    void sweepRemoved();

    void adopt(std::unique_ptr<Node> child, int z);

    struct RunningAction {
        std::unique_ptr<Action> action;
        std::uint64_t startFrame;
    };
    struct Timer {
        std::string key;
        float delay;
        bool repeat;
        std::function<void()> fn;
        std::uint64_t startFrame;
        double elapsed = 0;
        bool dead = false;
    };

    inline static std::uint64_t lookGeneration_ = 0;

    int id_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::uint64_t arrival_ = 0;  // order among siblings, for z-order ties
    std::uint64_t nextArrival_ = 0;
    bool removalPending_ = false;

    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    int opacity_ = 255;
    bool visible_ = true;
    int tag_ = 0;
    int z_ = 0;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;

    std::vector<RunningAction> actions_;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<Listener>> listeners_;
};

}  // namespace eng
