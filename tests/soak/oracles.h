// The soak's checks. The player feeds them after every frame or event; each says in words what
// broke, or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/engine.h"

namespace soak {

// The longest the rules let input stay off on a screen, in seconds of game time, and the rule
// that takes longest. The row of "" (the fade) holds for every screen not named.
struct InputBound {
    const char* screen;
    double seconds;
    const char* why;
};
const InputBound& inputBound(const std::string& screen);
// Every bound, the fade's first.
std::span<const InputBound> inputBounds();

// Watches the stretches in which input does not reach the listeners (switch off or a fade).
// A stretch may last as long as the largest bound of the screens that ran during it, give or
// take a frame at either end.
class InputWatch {
public:
    // After a frame: the engine's frame count, whether input is on, the running screen. A frame
    // count that did not move (the game in the background) changes nothing.
    std::string observe(std::uint64_t frame, bool inputOn, const std::string& screen);
    // The longest stretch seen, by the screen whose rule allowed the most during it.
    const std::map<std::string, double>& longest() const { return longest_; }

private:
    std::uint64_t lastFrame_ = 0, firstOff_ = 0;
    bool off_ = false, reported_ = false;
    double allowed_ = 0;
    std::string owner_, screens_;  // the screen with the largest bound; every screen seen
    std::map<std::string, double> longest_;
};

// What the engine holds: nodes and listeners alive against those reachable from the running,
// outgoing and pending scenes, and the calls and actions of those scenes.
struct Footprint {
    std::size_t liveNodes = 0, sceneNodes = 0;
    std::size_t liveListeners = 0, sceneListeners = 0;
    std::size_t calls = 0, actions = 0;
    int busiestNode = 0;  // the most calls plus actions on one node

    static Footprint of(const eng::Engine& engine);
    // Nodes or listeners alive outside every scene, or a node piling up calls and actions.
    std::string strays() const;
};

// Compares what the title screen holds each time a fade back to it ends with the first time.
class RoundTrips {
public:
    std::string arrive(const Footprint& f);
    int count() const { return count_; }

private:
    int count_ = 0;
    Footprint first_;
};

}  // namespace soak
