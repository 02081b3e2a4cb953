#include "registry/screen_registry.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "app/globals.h"
#include "app/progress.h"
#include "app/screens.h"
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

// Never defined: reached only in a constant expression, where the compiler's message names them
// (and the name that was asked for).
ScreenId theRegistryHasNoRowNamed(std::string_view name);
bool aScreenOfTheRegistryHasNoStopOnTheTour();
bool twoRowsOfTheRegistryShareAName();

namespace {

template <class S>
std::unique_ptr<Screen> make() {
    return Screen::create<S>();
}

// The stops of a screen that shows other files for each choice of a shared variable, named after
// `stop` and the choice.
using Variants = std::vector<TourStop> (*)(const std::string& stop);

// Both spelling lists, of 20 and 25 words.
std::vector<TourStop> everyWord(const std::string& stop) {
    std::vector<TourStop> stops;
    for (int list = 1; list <= 2; ++list)
        for (int word = 1; word <= (list == 1 ? 20 : 25); ++word)
            stops.push_back({stop + "-" + std::to_string(list) + "-" + std::to_string(word),
                             [list, word] { whichCategory = list, whichWord = word; }});
    return stops;
}

std::vector<TourStop> everyLetter(const std::string& stop) {
    std::vector<TourStop> stops;
    for (int letter = 1; letter <= 26; ++letter)
        stops.push_back({stop + "-" + std::to_string(letter), [letter] { whichABC_Choose = letter; }});
    return stops;
}

std::vector<TourStop> everyBoard(const std::string& stop) {
    std::vector<TourStop> stops;
    for (int board = 1; board <= 4; ++board)
        stops.push_back({stop + "-" + std::to_string(board), [board] { game_mode = board; }});
    return stops;
}

struct Row {
    const char* id;  // the id's name; screens::<id> is defined below
    Screen::Factory make;
    Package package;
    const char* back;  // the id its back key and back button lead to; "" where ScreenEntry::back is none
    const char* stop;  // its stop on the tour, or the stem of its stops' names; "" for none
    Variants variants = nullptr;
    Shown shown = Shown::Scene;
};

// Every screen of the game, in the order of the packages that bring them in (the order a child
// usually reaches them; the browser's package list is checked against it). The settings panel
// comes with the activity menu, before either menu that carries it.
constexpr Row kRows[] = {
    {"Title", make<MainScreenView>, Package::Title, "", "title"},  // its back key ends the run
    {"ActivityMenu", make<All_LevelScreen>, Package::Menus, "Title", "menu"},
    // Its buttons lead to the activity menu, from the number or the memory menu it rides on.
    {"SettingsPanel", make<SettingPanel>, Package::Menus, "", "", nullptr, Shown::OnAMenu},
    {"NumberMenu", make<LevelScreenMath>, Package::Numbers, "ActivityMenu", "numbers"},
    {"LearnNumbers", make<Learn_view>, Package::Numbers, "NumberMenu", "learn"},
    {"Counting", make<Count_view>, Package::Numbers, "NumberMenu", "count"},
    {"Addition", make<Addition_view>, Package::Numbers, "NumberMenu", "addition"},
    {"Subtraction", make<Substraction_view>, Package::Numbers, "NumberMenu", "subtraction"},
    {"Comparison", make<Compair_view>, Package::Numbers, "NumberMenu", "compare"},
    {"Pattern", make<Pattern_view>, Package::Numbers, "NumberMenu", "pattern"},
    {"Ordering", make<Arrangement_view>, Package::Numbers, "NumberMenu", "arrangement"},
    {"NumberTracing", make<Traccing_view>, Package::Numbers, "NumberMenu", "number-tracing"},
    {"SpellingMenu", make<LevelScreenSpellingLearn>, Package::Spelling, "ActivityMenu", "spelling"},
    {"SpellingPlay", make<PlayAreaSpelling>, Package::Spelling, "SpellingMenu", "word", everyWord},
    {"MemoryMenu", make<Level_screenMindGame>, Package::Memory, "ActivityMenu", "boards"},
    {"MemoryBoard", make<playAreaMindGame>, Package::Memory, "MemoryMenu", "board", everyBoard},
    {"LetterMenu", make<Level_screenTraceWords>, Package::Letters, "ActivityMenu", "letters"},
    {"LetterTracing", make<playArea>, Package::Letters, "LetterMenu", "letter", everyLetter},
};
constexpr std::size_t kCount = std::size(kRows);

// The id of the row named `name`, worked out by the compiler.
consteval ScreenId idOf(std::string_view name) {
    for (std::size_t i = 0; i < kCount; ++i)
        if (name == kRows[i].id) return ScreenId{i};
    return theRegistryHasNoRowNamed(name);
}

// Every screen shown as a scene has its stop on the tour and no two rows share a name. The
// compiler's message names the fault.
consteval bool rowsAreWellFormed() {
    for (std::size_t i = 0; i < kCount; ++i) {
        if (kRows[i].shown == Shown::Scene && !*kRows[i].stop) return aScreenOfTheRegistryHasNoStopOnTheTour();
        if (idOf(kRows[i].id).index() != i) return twoRowsOfTheRegistryShareAName();
    }
    return true;
}
static_assert(rowsAreWellFormed());

// The row each row's back key leads to, kCount for none; a back key naming no row fails here.
constexpr std::array<std::size_t, kCount> kBacks = []() consteval {
    std::array<std::size_t, kCount> backs{};
    for (std::size_t i = 0; i < kCount; ++i) backs[i] = *kRows[i].back ? idOf(kRows[i].back).index() : kCount;
    return backs;
}
();

const Row& rowOf(ScreenId id) {
    assert(id.index() < kCount && "an id of the registry");
    return kRows[id.index()];
}

}  // namespace

// The ids the screens name, one for each row above.
namespace screens {
extern constexpr ScreenId Title = idOf("Title");
extern constexpr ScreenId ActivityMenu = idOf("ActivityMenu");
extern constexpr ScreenId SettingsPanel = idOf("SettingsPanel");
extern constexpr ScreenId NumberMenu = idOf("NumberMenu");
extern constexpr ScreenId LearnNumbers = idOf("LearnNumbers");
extern constexpr ScreenId Counting = idOf("Counting");
extern constexpr ScreenId Addition = idOf("Addition");
extern constexpr ScreenId Subtraction = idOf("Subtraction");
extern constexpr ScreenId Comparison = idOf("Comparison");
extern constexpr ScreenId Pattern = idOf("Pattern");
extern constexpr ScreenId Ordering = idOf("Ordering");
extern constexpr ScreenId NumberTracing = idOf("NumberTracing");
extern constexpr ScreenId SpellingMenu = idOf("SpellingMenu");
extern constexpr ScreenId SpellingPlay = idOf("SpellingPlay");
extern constexpr ScreenId MemoryMenu = idOf("MemoryMenu");
extern constexpr ScreenId MemoryBoard = idOf("MemoryBoard");
extern constexpr ScreenId LetterMenu = idOf("LetterMenu");
extern constexpr ScreenId LetterTracing = idOf("LetterTracing");
}  // namespace screens

Package packageOf(ScreenId id) { return rowOf(id).package; }

std::unique_ptr<Screen> makeScreen(ScreenId id) { return rowOf(id).make(); }

std::unique_ptr<eng::Scene> makeScene(ScreenId id) {
    assert(rowOf(id).shown == Shown::Scene && "the settings panel rides on a menu, never a scene of its own");
    progress::screenOpened(id);
    return Screen::sceneOf(rowOf(id).make);
}

std::span<const ScreenEntry> everyScreen() {
    static const std::vector<ScreenEntry> entries = [] {
        std::vector<ScreenEntry> out;
        for (std::size_t i = 0; i < kCount; ++i) {
            const Row& row = kRows[i];
            std::optional<ScreenId> back;
            if (kBacks[i] != kCount) back = ScreenId{kBacks[i]};
            out.push_back({ScreenId{i}, row.id, row.package, row.shown, back});
        }
        return out;
    }();
    return entries;
}

std::vector<TourStop> tourStops(ScreenId id) {
    const Row& row = rowOf(id);
    if (!*row.stop) return {};
    if (row.variants) return row.variants(row.stop);
    return {{row.stop, {}}};
}
