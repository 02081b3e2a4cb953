// Layers and scenes. A layer covers the window; it keeps its position at the bottom-left corner
// and scales about its centre. A scene is the root of one screen's tree.
#pragma once

#include <string>

#include "engine/node.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    NodeKind kind() const override { return NodeKind::Layer; }
    // The class name reported to the driver; screens override it with their own.
    virtual std::string className() const { return "Layer"; }
    std::string screenName() const override;
};

class Scene : public Node {
public:
    Scene();
    NodeKind kind() const override { return NodeKind::Scene; }
    // The class name of the scene's first layer, which is the screen it shows.
    std::string name() const;
};

}  // namespace eng
