// The shared screen pattern, checked on every screen of the registry: which touch listener it
// uses, the host call and the sounds it makes while initialised, whether it turns input on when
// it opens, and that its back key leads where its registry row says, through the fade; and that
// each has its own test file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>

#include "app/screens.h"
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
#include "registry/screen_registry.h"
#include "spelling/LevelScreenSpellingLearn.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/Level_screenTraceWords.h"
#include "tracing/playArea.h"

namespace {

enum class Kind { AllAtOnce, OneByOne };

// One row per screen of the registry shown as a scene, by its class.
struct Row {
    const char* screen;
    std::function<Screen*(Game&)> open;
    Kind listener;
    std::vector<std::string> hosts;   // in order; a menu's settings panel asks first
    bool inputAfterOpen;              // opened without a fade while input is off
    std::vector<std::string> sounds;  // played while initialised
};

template <class S>
std::function<Screen*(Game&)> opener() {
    return [](Game& g) -> Screen* { return g.open<S>(); };
}

const Row kRows[] = {
    {"MainScreenView", opener<MainScreenView>(), Kind::AllAtOnce, {"cacheInterstitial"}, true, {}},
    {"All_LevelScreen", opener<All_LevelScreen>(), Kind::AllAtOnce, {"showInterstitial"}, true, {}},
    {"LevelScreenMath",
     opener<LevelScreenMath>(),
     Kind::AllAtOnce,
     {"cacheInterstitial", "showInterstitial"},
     false,
     {"Select a level.mp3"}},
    {"Learn_view", opener<Learn_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, {"Sound_1_1.mp3"}},
    // Counting deals its first question while initialised, and a question turns input on.
    {"Count_view", opener<Count_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, true, {"title_level_2.mp3"}},
    {"Addition_view", opener<Addition_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, {"title_level_3.mp3"}},
    {"Substraction_view",
     opener<Substraction_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     {"title_level_4.mp3"}},
    {"Compair_view", opener<Compair_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, {"title_level_5.mp3"}},
    {"Pattern_view", opener<Pattern_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, {"title_level_6.mp3"}},
    {"Arrangement_view",
     opener<Arrangement_view>(),
     Kind::AllAtOnce,
     {"cacheInterstitial"},
     false,
     {"title_level_7.mp3"}},
    {"Traccing_view", opener<Traccing_view>(), Kind::AllAtOnce, {"cacheInterstitial"}, false, {"Sound_1_1.mp3"}},
    {"LevelScreenSpellingLearn", opener<LevelScreenSpellingLearn>(), Kind::AllAtOnce, {"showInterstitial"}, false, {}},
    {"PlayAreaSpelling", opener<PlayAreaSpelling>(), Kind::AllAtOnce, {}, true, {}},
    {"Level_screenMindGame",
     opener<Level_screenMindGame>(),
     Kind::OneByOne,
     {"cacheInterstitial", "showInterstitial"},
     true,
     {}},
    {"playAreaMindGame", opener<playAreaMindGame>(), Kind::OneByOne, {}, true, {}},
    {"Level_screenTraceWords", opener<Level_screenTraceWords>(), Kind::OneByOne, {"showInterstitial"}, true, {}},
    {"playArea", opener<playArea>(), Kind::OneByOne, {}, true, {}},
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

// The class of each screen of the registry, at its id's place.
std::vector<std::string> registryClasses() {
    Game game;
    std::vector<std::string> classes;
    for (const ScreenEntry& screen : everyScreen()) {
        const std::unique_ptr<Screen> made = makeScreen(screen.id);
        classes.push_back(made ? made->className() : "?");
    }
    return classes;
}

// The registry's entry of the screen of class `screen`, or nothing.
const ScreenEntry* entryOf(const std::vector<std::string>& classes, const std::string& screen) {
    const auto at = std::ranges::find(classes, screen);
    return at == classes.end() ? nullptr : &everyScreen()[static_cast<std::size_t>(at - classes.begin())];
}

TEST(ScreenTable, EveryScreenFollowsItsRow) {
    const std::vector<std::string> classes = registryClasses();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.screen);
        const ScreenEntry* entry = entryOf(classes, row.screen);
        ASSERT_NE(entry, nullptr) << "no screen of the registry makes " << row.screen;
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

        // Only the back key counts; it leaves through the fade, which ends with input on, for
        // the screen of the registry's row, or ends the run where the row names none.
        game.engine().setInputEnabled(true);
        game.key(eng::Key::Other);
        game.frames(1);
        EXPECT_FALSE(game.engine().isFading());
        EXPECT_FALSE(game.engine().ended());
        EXPECT_TRUE(kinds(game.takeEvents(), "scene").empty()) << "another key";
        game.back();
        if (!entry->back) {
            EXPECT_TRUE(game.engine().ended());
            continue;
        }
        const std::string& back = classes[entry->back->index()];
        game.frames(1);
        EXPECT_TRUE(game.engine().isFading());
        game.wait(0.5);
        EXPECT_EQ(game.sceneName(), back) << "the back key of screens::" << entry->name;
        EXPECT_TRUE(game.engine().inputEnabled());
        const std::vector<eng::Event> changes = scenes(game.takeEvents());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].name, back);
        EXPECT_TRUE(changes[0].fade);
    }
}

// A screen added to the registry without its row here would go unchecked.
TEST(ScreenTable, EveryScreenHasOneRow) {
    const std::vector<std::string> classes = registryClasses();
    for (const ScreenEntry& screen : everyScreen()) {
        if (screen.shown == Shown::OnAMenu) continue;  // the settings panel: checked on its own below
        const std::string& name = classes[screen.id.index()];
        const auto rows = std::ranges::count(kRows, name, &Row::screen);
        EXPECT_EQ(rows, 1) << name << " (screens::" << screen.name << ") needs one row in kRows of " << __FILE__;
    }
}

// Each screen of the registry is the scene's only child of the scene it makes, of the class
// the scene is named after.
TEST(ScreenTable, EveryIdMakesItsScreen) {
    Game game;
    for (const ScreenEntry& entry : everyScreen()) {
        SCOPED_TRACE(entry.name);
        if (entry.shown == Shown::OnAMenu) {
            std::unique_ptr<Screen> panel = makeScreen(entry.id);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->className(), "SettingPanel");
            continue;
        }
        std::unique_ptr<eng::Scene> scene = makeScene(entry.id);
        ASSERT_EQ(scene->children().size(), 1u);
        const auto* screen = dynamic_cast<const Screen*>(scene->children().front().get());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->className(), scene->name());
    }
}

// Every screen of the registry has a test file of its own, named after its class, in the test
// folder of its own folder: tests/FOLDER/CLASS_test.cpp.
TEST(ScreenTable, EveryScreenHasItsOwnTestFile) {
    namespace fs = std::filesystem;
    const std::vector<std::string> classes = registryClasses();
    const fs::path tests = fs::path(ORVIKIT_SOURCE_DIR) / "tests";
    for (const ScreenEntry& screen : everyScreen()) {
        const std::string file = classes[screen.id.index()] + "_test.cpp";
        bool found = false;
        for (const fs::directory_entry& folder : fs::directory_iterator(tests))
            found = found || (folder.is_directory() && fs::exists(folder.path() / file));
        EXPECT_TRUE(found) << "screens::" << screen.name << " (" << classes[screen.id.index()]
                           << ") has no test file of its own: tests/FOLDER/" << file;
    }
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
