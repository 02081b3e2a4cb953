// The grown-ups' corner: reached only by passing the gate, a row per setting with its exact
// title and its state shown, a tap on the title or the switch turning it on and off, the volume
// steps and every later sound at the volume chosen, and Back, the back key and a minute without
// a touch closing it; untouched, it writes and logs nothing of the settings.
#include "menus/GrownUpsCorner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "harness/temp_folder.h"
#include "menus/MainScreenView.h"

using eng::Event;

namespace {

namespace fs = std::filesystem;

class Corner : public GameTest {
protected:
    void SetUp() override {
        screen = game.screen<MainScreenView>();
        ASSERT_NE(screen, nullptr);
    }
    // Opens the gate, asking for 7, 2, 5, and taps `taps` on its keys.
    void throughTheGate(std::initializer_list<int> taps) {
        game.queueRandom({7, 7, 2, 5});
        game.tapNode(screen->moreGamesButton);
        ASSERT_NE(screen->grownUpGate, nullptr);
        for (int d : taps)
            if (screen->grownUpGate) game.tapNode(screen->grownUpGate->keys[d]);
    }
    GrownUpsCorner* open() {
        throughTheGate({7, 2, 5});
        game.takeEvents();
        return screen->grownUpsCorner;
    }
    const GrownUpsCorner::Row& row(GrownUpsCorner* corner, const std::string& title) {
        for (const GrownUpsCorner::Row& r : corner->rows)
            if (r.title->text() == title) return r;
        ADD_FAILURE() << "no row " << title;
        return corner->rows.front();
    }
    // The volume of the last time `file` played among the events.
    static float volumeOf(const std::vector<Event>& events, const std::string& file) {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->kind == "sound" && e->name == file) return e->volume;
        ADD_FAILURE() << file << " did not play";
        return -1;
    }

    MainScreenView* screen = nullptr;
};

// A gate that fails, is dismissed or times out opens nothing; only the three right digits open
// the corner, over the title screen and over everything of it.
TEST_F(Corner, OnlyThePassedGateOpensIt) {
    throughTheGate({7, 9});
    throughTheGate({7});
    game.back();
    throughTheGate({});
    game.wait(GrownUpGate::kTimeout);
    EXPECT_EQ(screen->grownUpsCorner, nullptr);
    EXPECT_EQ(logTexts(game.takeEvents(), "GrownUpsCorner"), std::vector<std::string>{});
    for (const auto& child : screen->children()) EXPECT_EQ(dynamic_cast<const GrownUpsCorner*>(child.get()), nullptr);

    throughTheGate({7, 2, 5});
    GrownUpsCorner* corner = screen->grownUpsCorner;
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(logTexts(game.takeEvents(), "GrownUpsCorner"), std::vector<std::string>{"opened"});
    EXPECT_EQ(corner->parent(), screen);
    EXPECT_GT(corner->localZOrder(), screen->moreGamesButton->localZOrder());
    // The title screen's buttons beneath take nothing while it is open.
    game.tapNode(screen->playButton);
    game.tapNode(screen->moreGamesButton);
    game.wait(1);
    EXPECT_EQ(game.sceneName(), "MainScreenView");
    EXPECT_EQ(screen->grownUpGate, nullptr);
    EXPECT_EQ(screen->grownUpsCorner, corner);
}

// Each setting's row: its exact title, its switch showing its state, four volume steps beside
// the two with a volume, every part on the board and no two rows' touch areas meeting.
TEST_F(Corner, EveryRowShowsItsTitleAndItsState) {
    settings.calmBalloons = true;
    settings.voiceVolume = 2;
    GrownUpsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    std::vector<std::string> titles;
    for (const GrownUpsCorner::Row& r : corner->rows) titles.push_back(r.title->text());
    EXPECT_EQ(titles, strings({"Sound effects", "Voice", "Calm balloons", "Bigger touch areas", "Read aloud",
                               "Remember where we were"}));
    const auto switchOf = [&](const std::string& title) { return row(corner, title).toggle->file(); };
    EXPECT_EQ(switchOf("Sound effects"), "corner_switch_on.png");
    EXPECT_EQ(switchOf("Voice"), "corner_switch_on.png");
    EXPECT_EQ(switchOf("Calm balloons"), "corner_switch_on.png");
    EXPECT_EQ(switchOf("Bigger touch areas"), "corner_switch_off.png");
    EXPECT_EQ(switchOf("Read aloud"), "corner_switch_off.png");
    const auto stepsOf = [&](const std::string& title) {
        std::vector<std::string> files;
        for (const eng::Sprite* s : row(corner, title).steps) files.push_back(s ? s->file() : "none");
        return files;
    };
    EXPECT_EQ(stepsOf("Sound effects"), strings({"corner_step_on_1.png", "corner_step_on_2.png", "corner_step_on_3.png",
                                                 "corner_step_on_4.png"}));
    EXPECT_EQ(stepsOf("Voice"), strings({"corner_step_on_1.png", "corner_step_on_2.png", "corner_step_off_3.png",
                                         "corner_step_off_4.png"}));
    EXPECT_EQ(stepsOf("Read aloud"), strings({"none", "none", "none", "none"}));
    EXPECT_EQ(corner->moreGamesLabel->text(), "More games");
    EXPECT_EQ(corner->backLabel->text(), "Back to the game");

    const eng::Rect board = corner->panel->worldBox();
    std::vector<std::pair<int, eng::Rect>> areas;  // row, touch area; the buttons are rows of their own
    for (std::size_t i = 0; i < corner->rows.size(); ++i) {
        const GrownUpsCorner::Row& r = corner->rows[i];
        areas.push_back({static_cast<int>(i), r.title->worldBox()});
        areas.push_back({static_cast<int>(i), r.toggle->worldBox()});
        for (const eng::Sprite* s : r.steps)
            if (s) areas.push_back({static_cast<int>(i), s->worldBox()});
    }
    areas.push_back({100, corner->moreGamesButton->worldBox()});
    areas.push_back({101, corner->backButton->worldBox()});
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const eng::Rect& box = areas[a].second;
        EXPECT_TRUE(board.contains({box.minX, box.minY}) && board.contains({box.maxX, box.maxY})) << a;
        for (std::size_t b = 0; b < a; ++b) {
            if (areas[a].first == areas[b].first) continue;
            EXPECT_FALSE(box.intersects(areas[b].second)) << a << " " << b;
        }
    }
    for (const eng::Sprite* s : {corner->panel, corner->moreGamesButton, row(corner, "Voice").toggle})
        EXPECT_FALSE(s->isPlaceholder()) << s->file();
}

// A tap on a row's title or on its switch turns the setting over, shows it, logs it and clicks;
// a second tap turns it back.
TEST_F(Corner, ATapOnTheTitleOrTheSwitchTurnsTheSettingOver) {
    GrownUpsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    for (const SettingRow& setting : kSettingRows) {
        for (bool onTitle : {true, false}) {
            SCOPED_TRACE(std::string(setting.title) + (onTitle ? " title" : " switch"));
            const GrownUpsCorner::Row& r = row(corner, setting.title);
            const bool before = settings.*setting.on;
            game.tapNode(onTitle ? static_cast<const eng::Node*>(r.title) : r.toggle);
            EXPECT_EQ(settings.*setting.on, !before);
            EXPECT_EQ(r.toggle->file(), before ? "corner_switch_off.png" : "corner_switch_on.png");
            const std::vector<Event> events = game.takeEvents();
            const std::vector<std::string> log = logTexts(events, "Settings");
            ASSERT_EQ(log.size(), 1u);
            const std::string shown = std::string(setting.title) + (before ? " off" : " on");
            EXPECT_TRUE(log[0] == shown || log[0].rfind(shown + ", volume ", 0) == 0) << log[0];
            EXPECT_EQ(countSound(events, "click.mp3"), 1);
            game.tapNode(r.toggle);
            EXPECT_EQ(settings.*setting.on, before);
            game.takeEvents();
        }
    }
    EXPECT_EQ(settings, Settings{});
}

// A step sets its volume at once: the steps up to it lit, the click that follows and every later
// effect at that volume, speech by its own; a setting turned off silences its sounds, and its
// steps show dimmed.
TEST_F(Corner, VolumesHoldForEveryLaterSoundAndShowInItsEvent) {
    GrownUpsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    const GrownUpsCorner::Row& effects = row(corner, "Sound effects");
    const GrownUpsCorner::Row& voice = row(corner, "Voice");
    eng::Engine& engine = game.engine();

    game.tapNode(effects.steps[1]);
    EXPECT_EQ(settings.effectsVolume, 2);
    EXPECT_EQ(effects.steps[1]->file(), "corner_step_on_2.png");
    EXPECT_EQ(effects.steps[2]->file(), "corner_step_off_3.png");
    std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(logTexts(events, "Settings"), std::vector<std::string>{"Sound effects on, volume 2 of 4"});
    EXPECT_FLOAT_EQ(volumeOf(events, "click.mp3"), 0.5f);
    engine.playEffect("correct.mp3");
    engine.playEffect("Sound_1_3.mp3");
    engine.playEffect("voice/anything.mp3");
    events = game.takeEvents();
    EXPECT_FLOAT_EQ(volumeOf(events, "correct.mp3"), 0.5f);
    EXPECT_FLOAT_EQ(volumeOf(events, "Sound_1_3.mp3"), 1);
    EXPECT_FLOAT_EQ(volumeOf(events, "voice/anything.mp3"), 1);

    game.tapNode(voice.steps[0]);
    game.tapNode(effects.steps[1]);  // the volume it has: no change, nothing logged
    events = game.takeEvents();
    EXPECT_EQ(logTexts(events, "Settings"), std::vector<std::string>{"Voice on, volume 1 of 4"});
    for (const char* speech : {"Sound_1_9.mp3", "title_level_3.mp3", "Select a level.mp3", "voice/x.mp3"})
        engine.playEffect(speech);
    events = game.takeEvents();
    for (const char* speech : {"Sound_1_9.mp3", "title_level_3.mp3", "Select a level.mp3", "voice/x.mp3"})
        EXPECT_FLOAT_EQ(volumeOf(events, speech), 0.25f) << speech;

    game.tapNode(effects.toggle);
    EXPECT_EQ(effects.steps[0]->opacity(), 110);
    EXPECT_EQ(voice.steps[0]->opacity(), 255);
    events = game.takeEvents();
    EXPECT_FLOAT_EQ(volumeOf(events, "click.mp3"), 0) << "the click after turning effects off is silent";
    game.tapNode(voice.title);
    engine.playEffect("Sound_1_1.mp3");
    engine.playEffect("wrong_buzzer.mp3");
    events = game.takeEvents();
    EXPECT_FLOAT_EQ(volumeOf(events, "Sound_1_1.mp3"), 0);
    EXPECT_FLOAT_EQ(volumeOf(events, "wrong_buzzer.mp3"), 0);
}

// Back to the game, the back key and a minute without a touch close the corner and leave the
// child on the title screen, with no link opened; each touch gives it another minute.
TEST_F(Corner, BackTheBackKeyAndAMinuteWithoutATouchCloseIt) {
    enum class Way { Button, BackKey, Timeout };
    for (Way way : {Way::Button, Way::BackKey, Way::Timeout}) {
        SCOPED_TRACE(static_cast<int>(way));
        GrownUpsCorner* corner = open();
        ASSERT_NE(corner, nullptr);
        const char* expected = "back to the game";
        switch (way) {
        case Way::Button: game.tapNode(corner->backButton); break;
        case Way::BackKey: game.back(); break;
        case Way::Timeout:
            game.wait(40);
            game.tap(512, 40);  // on the board, on no button: a touch all the same
            game.wait(GrownUpsCorner::kTimeout - 0.1);
            ASSERT_EQ(screen->grownUpsCorner, corner) << "a touch gives another minute";
            game.wait(0.1);
            expected = "timed out";
            break;
        }
        const std::vector<Event> events = game.takeEvents();
        EXPECT_EQ(screen->grownUpsCorner, nullptr);
        EXPECT_EQ(logTexts(events, "GrownUpsCorner"), std::vector<std::string>{expected});
        EXPECT_EQ(countKind(events, "url"), 0);
        EXPECT_EQ(countKind(events, "end"), 0);
        EXPECT_EQ(countKind(events, "scene"), 0);
        game.frames(1);
        for (const auto& child : screen->children())
            EXPECT_EQ(dynamic_cast<const GrownUpsCorner*>(child.get()), nullptr);
    }
    game.back();
    EXPECT_TRUE(game.engine().ended()) << "with the corner closed the back key ends the game again";
}

// Read aloud switched on in the corner speaks as soon as the child has the title back; the speaker
// button stays hidden and unpressable while the gate or the corner lies over it.
TEST_F(Corner, ReadAloudSwitchedOnHereSpeaksOnceTheTitleIsBack) {
    GrownUpsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    game.tapNode(row(corner, "Read aloud").toggle);
    ASSERT_TRUE(settings.readAloud);
    game.tapNode(corner->backButton);
    EXPECT_EQ(countSound(game.takeEvents(), "voice/screen_title.mp3"), 1);
    const eng::Node* speaker = game.findSprite("Btn_speaker.png");
    ASSERT_NE(speaker, nullptr);
    EXPECT_TRUE(speaker->isVisible());

    throughTheGate({7});
    ASSERT_NE(screen->grownUpGate, nullptr);
    EXPECT_FALSE(speaker->isVisible()) << "under the gate";
    game.tapNode(screen->grownUpGate->keys[2]);
    game.tapNode(screen->grownUpGate->keys[5]);
    ASSERT_NE(screen->grownUpsCorner, nullptr);
    EXPECT_FALSE(speaker->isVisible()) << "under the corner";
    game.takeEvents();
    game.tapNode(speaker);
    EXPECT_EQ(countSound(game.takeEvents(), "voice/screen_title.mp3"), 0);
    game.back();
    EXPECT_TRUE(speaker->isVisible());
    game.takeEvents();
    game.tapNode(speaker);
    EXPECT_EQ(countSound(game.takeEvents(), "voice/screen_title.mp3"), 1);
}

// Opening and closing the corner without a change reads, writes and logs nothing of the
// settings, and plays every sound as it was.
TEST(CornerUntouched, WritesAndLogsNothing) {
    TempFolder temp;
    Game game(Game::Options{.data = temp.file("data")});
    MainScreenView* screen = game.screen<MainScreenView>();
    game.queueRandom({7, 7, 2, 5});
    game.tapNode(screen->moreGamesButton);
    for (int d : {7, 2, 5}) game.tapNode(screen->grownUpGate->keys[d]);
    ASSERT_NE(screen->grownUpsCorner, nullptr);
    game.tapNode(screen->grownUpsCorner->backButton);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(logTexts(events, "Settings"), std::vector<std::string>{});
    for (const Event& e : events) {
        if (e.kind != "sound") continue;
        EXPECT_EQ(e.volume, 1) << e.name;
    }
    EXPECT_FALSE(fs::exists(temp.path() / "data"));
}

}  // namespace
