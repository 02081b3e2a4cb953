// Small helpers the screen tests share for reading events and placing touches.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"

// Names of the sound effects among `events`, in the order they were played.
std::vector<std::string> sounds(const std::vector<eng::Event>& events);
// The values of the events of one kind, in order: sound and scene names, host methods, log
// texts, the files of asset errors.
std::vector<std::string> kinds(const std::vector<eng::Event>& events, const std::string& kind);
// A list of strings to compare with the helpers above.
std::vector<std::string> strings(std::initializer_list<const char*> list);
// The centre of a node's box in window design units: where a tap hits it.
eng::Vec2 centre(const eng::Node* n);
