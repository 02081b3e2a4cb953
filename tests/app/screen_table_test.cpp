// The shared screen pattern, checked on every screen class: which touch listener it uses, the
// host call and the sounds it makes while initialised, whether it turns input on when it opens,
// and where its back key leads through the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "app/screen_table.h"
#include "engine/input.h"
#include "harness/checks.h"
#include "harness/game.h"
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

enum class Kind { AllAtOnce, OneByOne };

struct Row {
    const char* screen;
    ScreenId id;
    std::function<Screen*(Game&)> open;
    Kind listener;
    std::vector<std::string> hosts;   // in order; a menu's settings panel asks first
    bool inputAfterOpen;              // opened without a fade while input is off
    const char* backKey;              // "" ends the run
    std::vector<std::string> sounds;  // played while initialised
};

template <class S>
std::function<Screen*(Game&)> opener() {
    return [](Game& g) -> Screen* { return g.open<S>(); };
}

const Row kRows[] = {
    {"MainScreenView", ScreenId::Title, opener<MainScreenView>(), Kind::AllAtOnce, {"cacheInterstitial"}, true, "", {}},
    {"All_LevelScreen",
     ScreenId::ActivityMenu,
     opener<All_LevelScreen>(),
     Kind::AllAtOnce,
     {"showInterstitial"},
     true,
     "MainScreenView",
     {}},
    {"LevelScreenMath",
     ScreenId::NumberMenu,
     opener<LevelScreenMath>(),
     Kind::AllAtOnce,
     {"cacheInterstitial", "showInterstitial"},
     false,
     "All_LevelScreen",
     {"Select a level.mp3"}},
    {"Learn_view",
     ScreenId::LearnNumbers,
     opener<Learn_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"Sound_1_1.mp3"}},
    // Counting deals its first question while initialised, and a question turns input on.
    {"Count_view",
     ScreenId::Counting,
     opener<Count_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     true,
     "LevelScreenMath",
     {"title_level_2.mp3"}},
    {"Addition_view",
     ScreenId::Addition,
     opener<Addition_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"title_level_3.mp3"}},
    {"Substraction_view",
     ScreenId::Subtraction,
     opener<Substraction_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"title_level_4.mp3"}},
    {"Compair_view",
     ScreenId::Comparison,
     opener<Compair_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"title_level_5.mp3"}},
    {"Pattern_view",
     ScreenId::Pattern,
     opener<Pattern_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"title_level_6.mp3"}},
    {"Arrangement_view",
     ScreenId::Ordering,
     opener<Arrangement_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"title_level_7.mp3"}},
    {"Traccing_view",
     ScreenId::NumberTracing,
     opener<Traccing_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     "LevelScreenMath",
     {"Sound_1_1.mp3"}},
    {"LevelScreenSpellingLearn",
     ScreenId::SpellingMenu,
     opener<LevelScreenSpellingLearn>(),
     Kind::AllAtOnce,
     {"showInterstitial"},
     false,
     "All_LevelScreen",
     {}},
    {"PlayAreaSpelling",
     ScreenId::SpellingPlay,
     opener<PlayAreaSpelling>(),
     Kind::AllAtOnce,
     {},
     true,
     "LevelScreenSpellingLearn",
     {}},
    {"Level_screenMindGame",
     ScreenId::MemoryMenu,
     opener<Level_screenMindGame>(),
     Kind::OneByOne,
     {"cacheInterstitial", "showInterstitial"},
     true,
     "All_LevelScreen",
     {}},
    {"playAreaMindGame",
     ScreenId::MemoryBoard,
     opener<playAreaMindGame>(),
     Kind::OneByOne,
     {},
     true,
     "Level_screenMindGame",
     {}},
    {"Level_screenTraceWords",
     ScreenId::LetterMenu,
     opener<Level_screenTraceWords>(),
     Kind::OneByOne,
     {"showInterstitial"},
     true,
     "All_LevelScreen",
     {}},
    {"playArea", ScreenId::LetterTracing, opener<playArea>(), Kind::OneByOne, {}, true, "Level_screenTraceWords", {}},
};

Kind listenerKind(const eng::Node& layer) {
    int allAtOnce = 0, oneByOne = 0;
    for (const auto& l : layer.listeners()) {
        allAtOnce += dynamic_cast<const eng::AllAtOnceTouchListener*>(l.get()) != nullptr;
        oneByOne += dynamic_cast<const eng::OneByOneTouchListener*>(l.get()) != nullptr;
    }
    EXPECT_EQ(allAtOnce + oneByOne, 1) << "one touch listener per screen";
    return oneByOne ? Kind::OneByOne : Kind::AllAtOnce;
}

TEST(ScreenTable, EveryScreenFollowsItsRow) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.screen);
        Game game;
        game.engine().setInputEnabled(false);
        game.takeEvents();
        Screen* screen = row.open(game);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(game.sceneName(), row.screen);
        EXPECT_EQ(screen->className(), row.screen);
        EXPECT_EQ(listenerKind(*screen), row.listener);

        const std::vector<eng::Event> opening = game.takeEvents();
        EXPECT_EQ(kinds(opening, "host"), row.hosts);
        EXPECT_EQ(sounds(opening), row.sounds);
        EXPECT_EQ(game.engine().inputFlag(), row.inputAfterOpen);

        // Only the back key counts; it leaves through the fade, which ends with input on.
        game.engine().setInputEnabled(true);
        game.key(eng::Key::Other);
        game.frames(1);
        EXPECT_FALSE(game.engine().isFading());
        EXPECT_FALSE(game.engine().ended());
        EXPECT_TRUE(kinds(game.takeEvents(), "scene").empty()) << "another key";
        game.back();
        if (!*row.backKey) {
            EXPECT_TRUE(game.engine().ended());
            continue;
        }
        game.frames(1);
        EXPECT_TRUE(game.engine().isFading());
        game.wait(0.5);
        EXPECT_EQ(game.sceneName(), row.backKey);
        EXPECT_TRUE(game.engine().inputEnabled());
        const std::vector<eng::Event> changes = scenes(game.takeEvents());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].name, row.backKey);
        EXPECT_TRUE(changes[0].fade);
    }
}

// A screen added to the game without its row here would go unchecked.
TEST(ScreenTable, EveryScreenHasOneRow) {
    Game game;
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        const auto id = static_cast<ScreenId>(i);
        if (id == ScreenId::SettingsPanel) continue;  // checked on its own below
        const auto rows = std::count_if(std::begin(kRows), std::end(kRows), [id](const Row& r) { return r.id == id; });
        EXPECT_EQ(rows, 1) << makeScreen(id)->className() << " (ScreenId " << i << ") needs one row in kRows";
    }
}

// The table of screens makes the class each id names, as the scene's only child.
TEST(ScreenTable, EveryIdMakesItsScreen) {
    Game game;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.screen);
        std::unique_ptr<eng::Scene> scene = makeScene(row.id);
        ASSERT_EQ(scene->children().size(), 1u);
        const auto* screen = dynamic_cast<const Screen*>(scene->children().front().get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->className(), row.screen);
    }
    std::unique_ptr<Screen> panel = makeScreen(ScreenId::SettingsPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->className(), "SettingPanel");
}

// The panel is never a scene of its own: it rides on a menu, asks the host to cache an
// interstitial, leaves the input switch alone and ignores the back key itself.
TEST(ScreenTable, SettingPanelRidesOnItsMenu) {
    Game game;
    game.engine().setInputEnabled(false);
    game.takeEvents();
    std::unique_ptr<SettingPanel> panel = Screen::create<SettingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->className(), "SettingPanel");
    EXPECT_EQ(listenerKind(*panel), Kind::AllAtOnce);
    EXPECT_FALSE(game.engine().inputFlag());
    std::vector<std::string> hosts;
    for (const auto& e : game.takeEvents())
        if (e.kind == "host") hosts.push_back(e.method);
    EXPECT_EQ(hosts, std::vector<std::string>{"cacheInterstitial"});
}

}  // namespace
