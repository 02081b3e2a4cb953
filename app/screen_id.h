// The game's screens by id: a screen names the one it goes to by its id, so that no screen
// knows another's class. The ids and what each makes are the registry's (registry/), the one
// place that knows every screen. This header holds none of them, so that a new id recompiles
// only what names it: a screen declares the ids it uses where it uses them,
//
//     namespace screens {
//     extern const ScreenId NumberMenu;
//     }
//
// and an id that the registry does not define fails the link naming it ("undefined reference to
// screens::NumberMenu").
#pragma once

#include <cstddef>

class ScreenId {
public:
    constexpr explicit ScreenId(std::size_t index) : index_(index) {}
    // Its row in the registry's table.
    constexpr std::size_t index() const { return index_; }
    friend constexpr bool operator==(ScreenId, ScreenId) = default;

private:
    std::size_t index_;
};
