// Small helpers the screen tests share for reading events and placing touches.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"

// Names of the sound effects among `events`, in the order they were played.
std::vector<std::string> sounds(const std::vector<eng::Event>& events);
// The values of the events of one kind, in order: sound, sound stop and scene names, host
// methods, log texts, the files of asset errors.
std::vector<std::string> kinds(const std::vector<eng::Event>& events, const std::string& kind);
// The names of a number exercise's sounds among `events`, in order: without the number menu's
// opening sound, which a way back plays as it builds the menu.
std::vector<std::string> exerciseSounds(const std::vector<eng::Event>& events);
// The same with every stop of all effects written as "stop", in its place among the sounds.
std::vector<std::string> exerciseSoundTrail(const std::vector<eng::Event>& events);
// How many events are of `kind`; how many of them play the sound `name`.
int countKind(const std::vector<eng::Event>& events, const std::string& kind);
int countSound(const std::vector<eng::Event>& events, const std::string& name);
// The scene replacements among `events`, in order, with their fade flags.
std::vector<eng::Event> scenes(const std::vector<eng::Event>& events);
// An asset error: the file and what was wrong with it.
struct AssetError {
    std::string file, what;
};
// The asset errors among `events`, in order.
std::vector<AssetError> assetErrors(const std::vector<eng::Event>& events);
// The texts of the log lines of one tag.
std::vector<std::string> logTexts(const std::vector<eng::Event>& events, const std::string& tag);
// A list of strings to compare with the helpers above.
std::vector<std::string> strings(std::initializer_list<const char*> list);
// The centre of a node's box in window design units: where a tap hits it.
eng::Vec2 centre(const eng::Node* n);
