// A seeded random player: taps on the running screen's nodes and anywhere, drags, up to five
// fingers, cancels, keys, typed text of any bytes, background and foreground at any moment, and
// from time to time a try of the way out (the back key or the screen's back button), which must
// leave the screen within 30 s of game time.
// It stops at the first fault and says which seed and event to replay.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/progress.h"
#include "app/settings.h"

namespace soak {

struct Config {
    std::uint32_t seed = 1;
    long long events = 20000;
    Settings settings{};                      // the grown-ups' choices every run of the game plays with
    std::vector<progress::Child> children{};  // the children every run of the game starts with
};

struct Report {
    std::uint32_t seed = 0;
    long long events = 0;  // played, the failing one included
    double gameTime = 0;   // seconds, over all runs of the game
    long long frames = 0;
    int restarts = 0;              // the title screen's back key ended the game and it was started again
    int roundTrips = 0;            // fades back to the title screen
    int probes = 0;                // tries of the way out
    long long typedIntoField = 0;  // texts typed while a text field had the keyboard
    std::set<std::string> visited;
    std::set<std::string> probed, leftByButton;     // the way out tried by the back key, by the back button
    std::map<std::string, double> longestInputOff;  // by the screen whose rule allowed it
    std::string failure;                            // empty when every check held

    std::string summary() const;
};

Report play(const Config& config);

}  // namespace soak
