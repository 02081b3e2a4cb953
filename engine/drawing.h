// How a tree is drawn, for whoever draws it or describes it: the one order its nodes come in,
// and the colour each node's pixels are drawn with.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"

namespace eng {

// Which subtrees a walk in drawing order goes into.
enum class Subtrees {
    All,    // every node
    Shown,  // none below an invisible node: what is drawn
    Live,   // none below a node waiting for removal: what takes part in the frame
};

namespace drawing_detail {

// What the walk carries down the tree when the visitor needs no transform.
struct Nothing {
    Nothing below(const Node&) const { return {}; }
};

// A node's transform to the output: its parent's times its own.
struct ToOutput {
    Affine m;
    ToOutput below(const Node& node) const { return {m * node.nodeToParentTransform()}; }
};

template <class N, class Carried, class Visit>
void walk(N& node, Subtrees which, const Carried& above, Visit& visit) {
    if (which == Subtrees::Shown && !node.isVisible()) return;
    if (which == Subtrees::Live && node.removalPending()) return;
    const Carried here = above.below(node);
    const std::vector<Node*> kids = node.sortedChildren();
    auto it = kids.begin();
    for (; it != kids.end() && (*it)->localZOrder() < 0; ++it) walk<N>(**it, which, here, visit);
    visit(node, here);
    for (; it != kids.end(); ++it) walk<N>(**it, which, here, visit);
}

}  // namespace drawing_detail

// Calls visit(node) for `root` and the nodes below it in drawing order: a node's children with a
// z-order below zero, then the node, then its other children; siblings by z-order, ties in the
// order they were added. Each node is handed on as a Node&, const when root is.
template <class N, class Visit>
void forEachInDrawOrder(N& root, Subtrees which, Visit&& visit) {
    using Base = std::conditional_t<std::is_const_v<N>, const Node, Node>;
    auto plain = [&visit](Base& node, const drawing_detail::Nothing&) { visit(node); };
    drawing_detail::walk<Base>(root, which, drawing_detail::Nothing{}, plain);
}

// The same walk, handing each node its transform to the output as well: visit(node, transform).
// `parent` is the transform of root's parent to the output.
template <class Visit>
void forEachInDrawOrder(const Node& root, Subtrees which, const Affine& parent, Visit&& visit) {
    auto withTransform = [&visit](const Node& node, const drawing_detail::ToOutput& t) { visit(node, t.m); };
    drawing_detail::walk<const Node>(root, which, drawing_detail::ToOutput{parent}, withTransform);
}

// What every pixel a node draws is multiplied by: the colour of a label or text field (an empty
// field's placeholder half way to white, so that it reads as a hint), white for the rest, whose
// pixels carry their own colour; its alpha times the node's own opacity. A parent's opacity does
// not pass to its children.
Color drawnColor(const Node& node);

// A colour multiplied channel by channel by a node's drawn colour, rounded: white leaves it as it is.
Color tinted(Color color, Color tint);

}  // namespace eng
