// The children's pictures over the title screen when two or more children were added: the child
// taps its own picture to play. It holds only the pictures and their names; adding, removing and
// renaming are for grown-ups, in the corner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/button.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

class ChildChoice : public eng::Node {
public:
    // `chosen` hears the index of the child chosen, or -1 when the back key closed the choice,
    // once, just before the choice leaves its parent.
    using Chosen = std::function<void(int)>;

    // The family's children, drawn at the screen's scale factors (sx, sy) over a parent that
    // covers the window at the origin.
    static std::unique_ptr<ChildChoice> create(float sx, float sy, Chosen chosen);

    void touchEnded(eng::Vec2 location);
    // The back key: no child is chosen and the title screen is as it was.
    void dismiss() { close(-1); }

    eng::Sprite* shade = nullptr;
    std::vector<eng::Sprite*> pictures;  // in the family's order
    std::vector<eng::Label*> names;

private:
    void build(float sx, float sy);
    void close(int chosen);

    std::vector<Button> buttons_;
    Chosen chosen_;
    bool done_ = false;
};
