#include "app/screen_table.h"

#include <cassert>
#include <cstddef>
#include <iterator>

#include "app/progress.h"
#include "memory/Level_screenMindGame.h"
#include "memory/playAreaMindGame.h"
#include "menus/All_LevelScreen.h"
#include "menus/MainScreenView.h"
#include "menus/SettingPanel.h"
#include "numbers/Addition_view.h"
#include "numbers/Arrangement_view.h"
#include "numbers/Compair_view.h"
#include "numbers/Count_view.h"
#include "numbers/Learn_view.h"
#include "numbers/LevelScreenMath.h"
#include "numbers/Pattern_view.h"
#include "numbers/Substraction_view.h"
#include "numbers/Traccing_view.h"
#include "spelling/LevelScreenSpellingLearn.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/Level_screenTraceWords.h"
#include "tracing/playArea.h"

namespace {

using Factory = Screen::Factory;

template <class S>
std::unique_ptr<Screen> make() {
    return Screen::create<S>();
}

struct Entry {
    ScreenId id;
    Factory make;
    Package package;
};

// Every screen of the game, in the order of ScreenId, with the package of its files and the
// screens it leads to (the first one by its back key and back button, where it has them; "no
// fade" where it goes at once). The settings panel comes with the activity menu, before either
// menu that carries it.
constexpr Entry kScreens[] = {
    {ScreenId::Title, make<MainScreenView>, Package::Title},             // ends the run; ActivityMenu
    {ScreenId::ActivityMenu, make<All_LevelScreen>, Package::Menus},     // Title; the four subsystem menus
    {ScreenId::SettingsPanel, make<SettingPanel>, Package::Menus},       // ActivityMenu, from the menu it rides on
    {ScreenId::NumberMenu, make<LevelScreenMath>, Package::Numbers},     // ActivityMenu; the eight exercises, no fade
    {ScreenId::LearnNumbers, make<Learn_view>, Package::Numbers},        // NumberMenu
    {ScreenId::Counting, make<Count_view>, Package::Numbers},            // NumberMenu
    {ScreenId::Addition, make<Addition_view>, Package::Numbers},         // NumberMenu
    {ScreenId::Subtraction, make<Substraction_view>, Package::Numbers},  // NumberMenu
    {ScreenId::Comparison, make<Compair_view>, Package::Numbers},        // NumberMenu
    {ScreenId::Pattern, make<Pattern_view>, Package::Numbers},           // NumberMenu
    {ScreenId::Ordering, make<Arrangement_view>, Package::Numbers},      // NumberMenu
    {ScreenId::NumberTracing, make<Traccing_view>, Package::Numbers},    // NumberMenu
    {ScreenId::SpellingMenu, make<LevelScreenSpellingLearn>, Package::Spelling},  // ActivityMenu; SpellingPlay
    {ScreenId::SpellingPlay, make<PlayAreaSpelling>, Package::Spelling},          // SpellingMenu; itself, no fade
    {ScreenId::MemoryMenu, make<Level_screenMindGame>, Package::Memory},          // ActivityMenu; MemoryBoard
    {ScreenId::MemoryBoard, make<playAreaMindGame>, Package::Memory},             // MemoryMenu
    {ScreenId::LetterMenu, make<Level_screenTraceWords>, Package::Letters},       // ActivityMenu; LetterTracing
    {ScreenId::LetterTracing, make<playArea>, Package::Letters},                  // LetterMenu
};

// The first id without its row at its place in the table; Count when every id has its row.
constexpr ScreenId firstIdWithoutRow() {
    for (std::size_t i = 0; i < kScreenCount; ++i)
        if (i >= std::size(kScreens) || static_cast<std::size_t>(kScreens[i].id) != i) return static_cast<ScreenId>(i);
    return ScreenId::Count;
}

// Instantiated with the id that lacks its row, so that the compiler's message names it.
template <ScreenId missing>
struct EveryIdHasItsRow {
    static_assert(missing == ScreenId::Count,
                  "the table of screens has no row, at its place in the order of ScreenId, for the id "
                  "this is instantiated with");
};
template struct EveryIdHasItsRow<firstIdWithoutRow()>;
static_assert(std::size(kScreens) <= kScreenCount, "the table of screens has more rows than ScreenId has screens");

}  // namespace

Package packageOf(ScreenId id) { return kScreens[static_cast<std::size_t>(id)].package; }

std::unique_ptr<Screen> makeScreen(ScreenId id) { return kScreens[static_cast<std::size_t>(id)].make(); }

std::unique_ptr<eng::Scene> makeScene(ScreenId id) {
    assert(id != ScreenId::SettingsPanel && "the settings panel rides on a menu, never a scene of its own");
    progress::screenOpened(id);
    return Screen::sceneOf(kScreens[static_cast<std::size_t>(id)].make);
}
