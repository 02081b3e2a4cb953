// The registry of screens, the one layer that knows every screen: one row per screen with its
// id, its class, the package of its files, where its back key leads and its stops on the tour.
// The game asks it through app/screens.h; the tests, the soak and the benchmarks read it here, so
// that what holds for every screen is checked on each one the registry holds.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/package.h"
#include "app/screen_id.h"

// How a screen is shown: as a scene of its own, or on the menus that carry it.
enum class Shown { Scene, OnAMenu };

// One screen of the registry.
struct ScreenEntry {
    ScreenId id;
    const char* name;  // the id's name, as a screen declares it: "NumberMenu" for screens::NumberMenu
    Package package;
    Shown shown;
    // Where its back key and its back button lead, through the fade; none where the back key ends
    // the run (the title) or the screen rides on a menu.
    std::optional<ScreenId> back;
};

// One stop of the tour on a screen: its name and the choice of the shared variables it opens with.
struct TourStop {
    std::string name;
    std::function<void()> choose;
};

// Every screen, in the order of the ids: the order of the packages that bring them in.
std::span<const ScreenEntry> everyScreen();
// The stops of the tour on `id`, in order: one for each choice of the shared variables under which
// it shows other files (every word, letter or board), one where there is no such choice, none for
// a screen that rides on a menu.
std::vector<TourStop> tourStops(ScreenId id);
