// The shared screen pattern, checked on every screen class: which touch listener it uses, the
// host call it makes while initialised, whether it turns input on when it opens, and where its
// back key leads.
#include <gtest/gtest.h>

#include <functional>

#include "app/screen_table.h"
#include "engine/input.h"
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
    std::vector<std::string> hosts;  // in order; a menu's settings panel asks first
    bool inputAfterOpen;   // opened without a fade while input is off
    const char* backKey;   // "" ends the run
};

template <class S>
std::function<Screen*(Game&)> opener() {
    return [](Game& g) -> Screen* { return g.open<S>(); };
}

const Row kRows[] = {
    {"MainScreenView", ScreenId::Title, opener<MainScreenView>(), Kind::AllAtOnce, {"cacheInterstitial"}, true, ""},
    {"All_LevelScreen", ScreenId::ActivityMenu, opener<All_LevelScreen>(), Kind::AllAtOnce, {"showInterstitial"}, true, "MainScreenView"},
    {"LevelScreenMath", ScreenId::NumberMenu, opener<LevelScreenMath>(), Kind::AllAtOnce, {"cacheInterstitial", "showInterstitial"}, false,
     "All_LevelScreen"},
    {"Learn_view", ScreenId::LearnNumbers, opener<Learn_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    // Counting deals its first question while initialised, and a question turns input on.
    {"Count_view", ScreenId::Counting, opener<Count_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, true, "LevelScreenMath"},
    {"Addition_view", ScreenId::Addition, opener<Addition_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"Substraction_view", ScreenId::Subtraction, opener<Substraction_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"Compair_view", ScreenId::Comparison, opener<Compair_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"Pattern_view", ScreenId::Pattern, opener<Pattern_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"Arrangement_view", ScreenId::Ordering, opener<Arrangement_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"Traccing_view", ScreenId::NumberTracing, opener<Traccing_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, "LevelScreenMath"},
    {"LevelScreenSpellingLearn", ScreenId::SpellingMenu, opener<LevelScreenSpellingLearn>(), Kind::AllAtOnce, {"showInterstitial"}, false,
     "All_LevelScreen"},
    {"PlayAreaSpelling", ScreenId::SpellingPlay, opener<PlayAreaSpelling>(), Kind::AllAtOnce, {}, true, "LevelScreenSpellingLearn"},
    {"Level_screenMindGame", ScreenId::MemoryMenu, opener<Level_screenMindGame>(), Kind::OneByOne,
     {"cacheInterstitial", "showInterstitial"}, true, "All_LevelScreen"},
    {"playAreaMindGame", ScreenId::MemoryBoard, opener<playAreaMindGame>(), Kind::OneByOne, {}, true, "Level_screenMindGame"},
    {"Level_screenTraceWords", ScreenId::LetterMenu, opener<Level_screenTraceWords>(), Kind::OneByOne, {"showInterstitial"}, true,
     "All_LevelScreen"},
    {"playArea", ScreenId::LetterTracing, opener<playArea>(), Kind::OneByOne, {}, true, "Level_screenTraceWords"},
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

        std::vector<std::string> hosts;
        for (const auto& e : game.takeEvents())
            if (e.kind == "host") hosts.push_back(e.method);
        EXPECT_EQ(hosts, row.hosts);
        EXPECT_EQ(game.engine().inputFlag(), row.inputAfterOpen);

        game.engine().setInputEnabled(true);
        game.back();
        game.wait(0.6);
        if (*row.backKey)
            EXPECT_EQ(game.sceneName(), row.backKey);
        else
            EXPECT_TRUE(game.engine().ended());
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
