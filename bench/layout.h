// Where the running scene draws its pictures, in window pixels: what the bare SDL anchor draws
// to stand for a screen of the game.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"

struct PlacedPicture {
    std::string file;
    long x, y, w, h;  // origin top-left, y down
};

// Every visible picture of the running scene in drawing order, boxed at the window's size.
inline std::vector<PlacedPicture> pictureLayout(const eng::Engine& engine) {
    std::vector<PlacedPicture> out;
    const eng::Size design = engine.winSize(), device = engine.deviceSize();
    const float sx = device.width / design.width, sy = device.height / design.height;
    std::function<void(const eng::Node&)> walk = [&](const eng::Node& n) {
        if (!n.isVisible()) return;
        const std::vector<eng::Node*> kids = n.sortedChildren();
        auto it = kids.begin();
        for (; it != kids.end() && (*it)->localZOrder() < 0; ++it) walk(**it);
        if (n.kind() == eng::NodeKind::Sprite && n.opacity() > 0) {
            const auto& sprite = static_cast<const eng::Sprite&>(n);
            const eng::Rect box = n.worldBox();
            if (!sprite.isPlaceholder() && box.width() > 0 && box.height() > 0)
                out.push_back({sprite.file(), std::lround(box.minX * sx), std::lround((design.height - box.maxY) * sy),
                               std::lround(box.width() * sx), std::lround(box.height() * sy)});
        }
        for (; it != kids.end(); ++it) walk(**it);
    };
    if (const eng::Node* scene = engine.runningScene()) walk(*scene);
    return out;
}
