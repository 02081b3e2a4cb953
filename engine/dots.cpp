/*
 * Adding or clearing dots updates the list and its counters first, then calls lookChanged.
 */
#include "engine/dots.h"

namespace eng {

void DotNode::drawDot(Vec2 center, float radius, Color color) {
    dots_.push_back({center, radius, color});
    ++generation_;
    lookChanged();
}

void DotNode::clear() {
    dots_.clear();
    ++generation_;
    ++clears_;
    lookChanged();
}

}  // namespace eng
