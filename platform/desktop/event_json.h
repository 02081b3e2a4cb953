// The JSON forms that the headless driver prints and the window writes with --events: one
// event, the `events` line, one node and the `dump` line of the running scene.
// [x] every event kind  [x] every node kind in `dump`  [ ] reading JSON back
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/node.h"

// {"t", "kind", ...}: the fields that belong to the event's kind and no others.
nlohmann::json eventToJson(const eng::Event& event);
// {"t": now, "events": [...]}
nlohmann::json eventsToJson(double now, const std::vector<eng::Event>& events);

// {"id", "parent", "screen", "kind", "x", "y", "sx", "sy", "rotation", "opacity", "visible",
// "tag", "z", "actions", "box"} plus "image", "text", "dots", "placeholder" and "attached" where
// the kind has them. `parent` is 0 for a child of the scene.
nlohmann::json nodeToJson(const eng::Node& node);
// {"t", "input", "background", "fading", "scene", "nodes"}: the running scene's nodes in drawing
// order, the scene itself left out.
nlohmann::json dumpToJson(const eng::Engine& engine);

// One line of output. Text that is not valid UTF-8 (a typed or logged string can be anything)
// is written with replacement characters instead of failing.
std::string jsonLine(const nlohmann::json& value);
