/*
 * Sizes layers and scenes to the window and finds the screen name a scene reports.
 */
#include "engine/layer.h"

#include "engine/engine.h"

namespace eng {

Layer::Layer() {
    ignoreAnchorForPosition_ = true;
    if (Engine::exists()) setContentSize(Engine::get().winSize());
}

std::string Layer::screenName() const { return className(); }

Scene::Scene() {
    ignoreAnchorForPosition_ = true;
    if (Engine::exists()) setContentSize(Engine::get().winSize());
}

std::string Scene::name() const {
    // Looks at direct children in the order they were added, not in drawing order.
    for (const auto& c : children())
        if (c->kind() == NodeKind::Layer) return static_cast<const Layer*>(c.get())->className();
    return "";
}

}  // namespace eng
