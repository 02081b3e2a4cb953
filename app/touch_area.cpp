#include "app/touch_area.h"

#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "app/screen.h"

using eng::Node;
using eng::Rect;
using eng::Vec2;

namespace touch_area {

namespace {

// Drawn and there to be touched: shown all the way up, not transparent, not being taken away,
// and more than a point or a line.
bool drawn(const Node& node) {
    if (node.opacity() == 0 || node.isBeingRemoved()) return false;
    for (const Node* n = &node; n; n = n->parent())
        if (!n->isVisible()) return false;
    const Rect box = node.worldBox();
    return box.width() > 0 && box.height() > 0;
}

Rect unite(const Rect& a, const Rect& b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

// A side shorter than kMinSide grows evenly on both ends.
Rect grown(const Rect& picture) {
    Rect area = picture;
    const Vec2 middle = picture.center();
    if (picture.width() < kMinSide) {
        area.minX = middle.x - kMinSide / 2;
        area.maxX = middle.x + kMinSide / 2;
    }
    if (picture.height() < kMinSide) {
        area.minY = middle.y - kMinSide / 2;
        area.maxY = middle.y + kMinSide / 2;
    }
    return area;
}

// A control of the running scene: its picture (with the button drawn around it) and its grown area.
struct Area {
    const Node* node;
    Rect picture, area;
};

// Every drawn control of the scene `root` heads, as the screens in it name them.
std::vector<Area> controlsUnder(const Node& root) {
    std::vector<const Screen*> screens;
    root.visitTree([&screens](const Node& n) {
        // Every layer of the game's scenes is a screen (the browser build asks no types at run time).
        if (n.kind() == eng::NodeKind::Layer) screens.push_back(static_cast<const Screen*>(&n));
    });
    std::vector<const Node*> nodes;
    root.visitTree([&nodes](const Node& n) { nodes.push_back(&n); });
    const auto byId = [&nodes](int id) -> const Node* {
        for (const Node* n : nodes)
            if (n->id() == id) return n;
        return nullptr;
    };

    std::vector<Area> controls;
    for (const Node* n : nodes) {
        for (const Screen* screen : screens) {
            const Screen::Control* control = screen->control(*n);
            if (!control) continue;
            if (drawn(*n)) {
                Rect picture = n->worldBox();
                const Node* frame = byId(control->frameId);
                // A picture taken off its button (flown to its answer place) is only itself.
                if (frame && drawn(*frame) && frame->worldBox().intersects(picture))
                    picture = unite(picture, frame->worldBox());
                controls.push_back({n, picture, grown(picture)});
            }
            break;
        }
    }
    return controls;
}

// Cuts `mine` where it meets the grown area of `other`, which overlaps it: along the axis on which
// the two pictures lie further apart, at the middle of their gap, kept inside the overlap so that
// no part is given up that the other does not cover. Pictures that overlap share their areas.
void giveWay(Rect& mine, const Area& self, const Area& other) {
    const Rect &a = self.picture, &b = other.picture;
    const float gapX = std::max(b.minX - a.maxX, a.minX - b.maxX);
    const float gapY = std::max(b.minY - a.maxY, a.minY - b.maxY);
    if (gapX < 0 && gapY < 0) return;
    if (gapX >= gapY) {
        if (a.maxX <= b.minX) {
            const float cut = std::clamp((a.maxX + b.minX) / 2, other.area.minX, self.area.maxX);
            mine.maxX = std::min(mine.maxX, cut);
        } else {
            const float cut = std::clamp((b.maxX + a.minX) / 2, self.area.minX, other.area.maxX);
            mine.minX = std::max(mine.minX, cut);
        }
    } else if (a.maxY <= b.minY) {
        const float cut = std::clamp((a.maxY + b.minY) / 2, other.area.minY, self.area.maxY);
        mine.maxY = std::min(mine.maxY, cut);
    } else {
        const float cut = std::clamp((b.maxY + a.minY) / 2, self.area.minY, other.area.maxY);
        mine.minY = std::max(mine.minY, cut);
    }
}

}  // namespace

Rect of(const Node& node) {
    if (!settings.biggerTouchAreas || !drawn(node)) return node.worldBox();
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    const std::vector<Area> controls = controlsUnder(*root);

    // A drawn node that no screen names (a button outside any screen) grows as well, and gives
    // way to the screens' controls.
    Area self{&node, node.worldBox(), grown(node.worldBox())};
    for (const Area& c : controls)
        if (c.node == &node) self = c;
    Rect area = self.area;
    for (const Area& other : controls)
        if (other.node != &node && self.area.intersects(other.area)) giveWay(area, self, other);
    return area;
}

bool hits(const Node& node, Vec2 location) {
    if (node.boundingBox().contains(location)) return true;
    if (!settings.biggerTouchAreas) return false;
    const Vec2 onWindow = node.parent() ? node.parent()->convertToWorldSpace(location) : location;
    return of(node).contains(onWindow);
}

}  // namespace touch_area
