#include "app/screen_table.h"

#include <cstddef>
#include <iterator>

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

using Factory = std::unique_ptr<Screen> (*)();

template <class S>
std::unique_ptr<Screen> make() {
    return Screen::create<S>();
}

struct Entry {
    ScreenId id;
    Factory make;
};

// Every screen of the game, in the order of ScreenId. Which screen leads to which is written in
// the screens themselves, by id: the title leads to the activity menu, whose four tiles lead to
// the memory, letter, spelling and number menus, each of which leads to its exercises and back.
constexpr Entry kScreens[] = {
    {ScreenId::Title, make<MainScreenView>},
    {ScreenId::ActivityMenu, make<All_LevelScreen>},
    {ScreenId::SettingsPanel, make<SettingPanel>},
    {ScreenId::NumberMenu, make<LevelScreenMath>},
    {ScreenId::LearnNumbers, make<Learn_view>},
    {ScreenId::Counting, make<Count_view>},
    {ScreenId::Addition, make<Addition_view>},
    {ScreenId::Subtraction, make<Substraction_view>},
    {ScreenId::Comparison, make<Compair_view>},
    {ScreenId::Pattern, make<Pattern_view>},
    {ScreenId::Ordering, make<Arrangement_view>},
    {ScreenId::NumberTracing, make<Traccing_view>},
    {ScreenId::SpellingMenu, make<LevelScreenSpellingLearn>},
    {ScreenId::SpellingPlay, make<PlayAreaSpelling>},
    {ScreenId::MemoryMenu, make<Level_screenMindGame>},
    {ScreenId::MemoryBoard, make<playAreaMindGame>},
    {ScreenId::LetterMenu, make<Level_screenTraceWords>},
    {ScreenId::LetterTracing, make<playArea>},
};

constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < std::size(kScreens); ++i)
        if (static_cast<std::size_t>(kScreens[i].id) != i) return false;
    return true;
}
static_assert(inIdOrder(), "the table lists every screen in the order of ScreenId");
static_assert(std::size(kScreens) == static_cast<std::size_t>(ScreenId::LetterTracing) + 1,
              "the table lists every screen");

}  // namespace

std::unique_ptr<Screen> makeScreen(ScreenId id) { return kScreens[static_cast<std::size_t>(id)].make(); }

std::unique_ptr<eng::Scene> makeScene(ScreenId id) {
    // The scene first, then its screen: nodes are numbered in the order they are made.
    auto scene = std::make_unique<eng::Scene>();
    if (auto layer = makeScreen(id)) scene->addChild(std::move(layer), 0);
    return scene;
}
