// Solid round dots drawn in the node's own coordinates, kept until cleared all at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace eng {

class DotNode : public Node {
public:
    struct Dot {
        Vec2 center;
        float radius;
        Color color;
    };
    static std::unique_ptr<DotNode> create() { return std::make_unique<DotNode>(); }
    NodeKind kind() const override { return NodeKind::Dots; }
    void drawDot(Vec2 center, float radius, Color color);
    void clear();
    const std::vector<Dot>& dots() const { return dots_; }
    // Grows with every change, so a renderer that caches the dots knows when to redraw.
    std::uint64_t generation() const { return generation_; }
    // Bumped only by clear(): dots before it are gone, not just added to.
    std::uint64_t clearCount() const { return clears_; }

private:
    std::vector<Dot> dots_;
    std::uint64_t generation_ = 0, clears_ = 0;
};

}  // namespace eng
