// The JSON forms of the game's events, which the headless driver prints, the window writes with
// --events and the browser's page puts on its console: one event, the `events` line, and one
// line of output.
// [x] every event kind  [ ] reading JSON back
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events.h"

// {"t", "kind", ...}: the fields that belong to the event's kind and no others.
nlohmann::json eventToJson(const eng::Event& event);
// {"t": now, "events": [...]}
nlohmann::json eventsToJson(double now, const std::vector<eng::Event>& events);

// One line of output. Text that is not valid UTF-8 (a typed or logged string can be anything)
// is written with replacement characters instead of failing.
std::string jsonLine(const nlohmann::json& value);
