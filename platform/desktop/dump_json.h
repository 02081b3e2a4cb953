// The JSON form of the running scene that the headless driver's `dump` prints: one node, and
// the `dump` line.
// [x] every node kind  [ ] reading JSON back
#pragma once

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/node.h"

// {"id", "parent", "screen", "kind", "x", "y", "sx", "sy", "rotation", "opacity", "visible",
// "tag", "z", "actions", "box"} plus "image", "text", "dots", "placeholder" and "attached" where
// the kind has them. `parent` is 0 for a child of the scene.
nlohmann::json nodeToJson(const eng::Node& node);
// {"t", "input", "background", "fading", "scene", "nodes"}: the running scene's nodes in drawing
// order, the scene itself left out.
nlohmann::json dumpToJson(const eng::Engine& engine);
