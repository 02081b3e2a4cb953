// The settings panel over both of its host menus: where its buttons stand, opening and closing,
// the 0.8 s busy window, the way back to the activity menu, and touches shared with the menu.
#include "menus/SettingPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "memory/Level_screenMindGame.h"
#include "menus/All_LevelScreen.h"
#include "numbers/LevelScreenMath.h"

using eng::Event;
using eng::Vec2;

namespace {

SettingPanel* panelOf(const eng::Node* menu) {
    for (const auto& child : menu->children())
        if (auto* panel = dynamic_cast<SettingPanel*>(child.get())) return panel;
    return nullptr;
}

struct Host {
    const char* menu;
    int currentLevel;  // the activity tile that leads to the menu
    int z;             // of the panel in the menu
    int offsetY;       // of the panel's buttons
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.menu; }

const Host kNumberMenu{"LevelScreenMath", 4, 100, -15};
const Host kMemoryMenu{"Level_screenMindGame", 1, 1000, 60};

class PanelOnMenu : public ::testing::TestWithParam<Host> {
protected:
    // Builds the host menu afresh; a test may call it again for another round.
    void SetUp() override {
        Current_level = GetParam().currentLevel;
        eng::Node* menu = nullptr;
        if (std::string(GetParam().menu) == "LevelScreenMath") menu = game.open<LevelScreenMath>();
        else menu = game.open<Level_screenMindGame>();
        ASSERT_NE(menu, nullptr);
        panel = panelOf(menu);
        ASSERT_NE(panel, nullptr);
        game.takeEvents();
    }
    Vec2 home() const { return {63 * panel->scalefactorx, 646 * panel->scalefactory + GetParam().offsetY}; }
    Vec2 open() const { return {168 * panel->scalefactorx, 646 * panel->scalefactory + GetParam().offsetY}; }
    // A tap at a point of the panel's own coordinates.
    void tapAt(Vec2 panelPoint) {
        const Vec2 w = panel->convertToWorldSpace(panelPoint);
        game.tap(w.x, w.y);
    }
    void openPanelAndSettle() {
        game.tapNode(panel->settingsButton);
        game.wait(0.8);
        ASSERT_TRUE(panel->panelOpen);
        ASSERT_FALSE(panel->panelBusy);
        game.takeEvents();
    }
    Game game;
    SettingPanel* panel = nullptr;
};

TEST_P(PanelOnMenu, StartsClosedWithItsButtonsShiftedForTheMenu) {
    EXPECT_EQ(panel->buttonOffsetY, GetParam().offsetY);
    EXPECT_EQ(panel->localZOrder(), GetParam().z);
    EXPECT_EQ(panel->settingsButton->position(), home());
    EXPECT_EQ(panel->levelButton->position(), home());
    EXPECT_EQ(panel->settingsButton->tag(), 10);
    EXPECT_EQ(panel->levelButton->tag(), 100);
    EXPECT_GT(panel->settingsButton->localZOrder(), panel->levelButton->localZOrder());
    EXPECT_EQ(panel->settingsButton->scaleX(), panel->scalefactoravg);
    EXPECT_EQ(panel->levelButton->scaleY(), panel->scalefactoravg);
    EXPECT_FALSE(panel->panelOpen);
    EXPECT_FALSE(panel->panelBusy);
    // The panel draws above everything else of its menu.
    for (const auto& sibling : panel->parent()->children()) {
        if (sibling.get() != panel) {
            EXPECT_LT(sibling->localZOrder(), panel->localZOrder());
        }
    }
}

TEST_P(PanelOnMenu, OpensAndClosesWithASpinAndASlide) {
    game.down(panel->settingsButton->worldBox().center().x, panel->settingsButton->worldBox().center().y);
    const std::uint64_t pressed = game.engine().frameCount();
    EXPECT_TRUE(panel->panelOpen);
    EXPECT_TRUE(panel->panelBusy);
    EXPECT_EQ(panel->levelButton->tag(), 100) << "the slide starts on the next frame";
    game.up(panel->settingsButton->worldBox().center().x, panel->settingsButton->worldBox().center().y);
    EXPECT_EQ(panel->levelButton->tag(), 10);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 1);

    auto until = [&](int frame) { game.frames(static_cast<int>(pressed + frame - game.engine().frameCount())); };
    until(18);  // the 0.3 s spin
    EXPECT_EQ(panel->settingsButton->rotation(), 720);
    until(31);  // the 0.5 s slide, begun one frame after the press
    EXPECT_EQ(panel->levelButton->position(), open());
    EXPECT_EQ(panel->settingsButton->position(), home());
    until(48);
    EXPECT_FALSE(panel->panelBusy);

    game.tapNode(panel->settingsButton);
    EXPECT_FALSE(panel->panelOpen);
    EXPECT_TRUE(panel->panelBusy);
    game.wait(0.8);
    EXPECT_EQ(panel->settingsButton->rotation(), -720);
    EXPECT_EQ(panel->levelButton->position(), home());
    EXPECT_EQ(panel->levelButton->tag(), 10) << "a tucked button that was opened once stays pressable";
    EXPECT_FALSE(panel->panelBusy);
    EXPECT_EQ(panel->settingsButton->scaleX(), panel->scalefactoravg);
    EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), 1);
    EXPECT_EQ(game.sceneName(), GetParam().menu);
}

// A second press on settingsButton m frames after the first tap ended: the busy flag clears in
// the 48th frame after the press, after that frame's touches were delivered.
TEST_P(PanelOnMenu, IgnoresPressesForZeroPointEightSeconds) {
    struct Case {
        int framesBetween;
        bool accepted;
    };
    for (const Case c : {Case{0, false}, Case{46, false}, Case{47, true}}) {
        SCOPED_TRACE(c.framesBetween);
        SetUp();  // a fresh menu with a closed panel every round
        game.tapNode(panel->settingsButton);
        game.frames(c.framesBetween);
        game.takeEvents();
        game.tapNode(panel->settingsButton);
        EXPECT_EQ(countSound(game.takeEvents(), "click.mp3"), c.accepted ? 1 : 0);
        EXPECT_EQ(panel->panelOpen, !c.accepted);
    }
}

TEST_P(PanelOnMenu, LevelButtonStopsEffectsAndFadesToTheActivityMenu) {
    openPanelAndSettle();
    const Vec2 p = panel->levelButton->worldBox().center();
    game.down(p.x, p.y);
    const std::uint64_t pressed = game.engine().frameCount();
    game.up(p.x, p.y);
    game.tap(p.x, p.y);  // ignored while busy
    game.frames(static_cast<int>(pressed + 11 - game.engine().frameCount()));
    EXPECT_TRUE(scenes(game.engine().events().all()).empty());
    EXPECT_EQ(game.sceneName(), GetParam().menu);
    game.frames(1);  // 0.2 s after the press
    EXPECT_EQ(panel->levelButton->scaleX(), static_cast<float>(0.95 * panel->scalefactoravg));
    game.wait(0.6);

    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(countSound(events, "click.mp3"), 1);
    const auto stop = std::find_if(events.begin(), events.end(),
                                   [](const Event& e) { return e.kind == "sound_stop_all"; });
    const auto change = std::find_if(events.begin(), events.end(), [](const Event& e) { return e.kind == "scene"; });
    ASSERT_NE(stop, events.end());
    ASSERT_NE(change, events.end());
    EXPECT_LT(stop, change) << "the effects stop before the fade begins";
    EXPECT_EQ(change->name, "All_LevelScreen");
    EXPECT_TRUE(change->fade);
    EXPECT_EQ(scenes(events).size(), 1u);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    EXPECT_EQ(Current_level, GetParam().currentLevel);
}

// The tucked levelButton under settingsButton: settingsButton is tested first, so only a part of
// levelButton outside settingsButton's box reaches it, and only once it has been opened. The
// pack's two buttons are the same size, so the test widens levelButton to make such a part.
TEST_P(PanelOnMenu, TuckedLevelButtonAnswersOnlyOutsideSettingsButton) {
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore);
        SetUp();
        if (openedBefore) {
            game.tapNode(panel->settingsButton);
            game.wait(0.8);
            game.tapNode(panel->settingsButton);
            game.wait(0.8);
            ASSERT_EQ(panel->levelButton->position(), home());
        }
        game.takeEvents();
        panel->levelButton->setScale(2 * panel->scalefactoravg);
        const eng::Rect inner = panel->settingsButton->boundingBox(), outer = panel->levelButton->boundingBox();
        const Vec2 outside{(inner.maxX + outer.maxX) / 2, inner.center().y};
        ASSERT_FALSE(inner.contains(outside));
        ASSERT_TRUE(outer.contains(outside));

        tapAt(outside);
        game.wait(0.6);
        const auto changes = scenes(game.takeEvents());
        if (openedBefore) {
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].name, "All_LevelScreen");
        } else {
            EXPECT_TRUE(changes.empty());
            EXPECT_FALSE(panel->panelBusy);
        }
    }
}

TEST_P(PanelOnMenu, TapWhereBothButtonsLieIsTakenBySettingsButton) {
    openPanelAndSettle();
    game.tapNode(panel->settingsButton);
    game.wait(0.8);
    ASSERT_EQ(panel->levelButton->tag(), 10);
    game.takeEvents();
    tapAt(home());
    game.wait(0.6);
    EXPECT_TRUE(panel->panelOpen) << "the press opened the panel again";
    EXPECT_TRUE(scenes(game.takeEvents()).empty());
    EXPECT_EQ(game.sceneName(), GetParam().menu);
}

TEST_P(PanelOnMenu, BackKeyActsThroughTheMenu) {
    openPanelAndSettle();
    game.back();
    game.wait(0.6);
    const auto changes = scenes(game.takeEvents());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "All_LevelScreen");
    EXPECT_TRUE(changes[0].fade);
}

TEST_P(PanelOnMenu, OpenPanelOverlapsNoTouchAreaOfTheMenu) {
    openPanelAndSettle();
    const eng::Node* menu = panel->parent();
    for (const eng::Sprite* button : {panel->settingsButton, panel->levelButton}) {
        const eng::Rect b = button->worldBox();
        for (const auto& node : menu->children()) {
            if (node.get() == panel || node->kind() != eng::NodeKind::Sprite) continue;
            const eng::Rect r = node->worldBox();
            if (r.width() >= 1024 || r.width() == 0) continue;  // the background, and a tile of the hidden page
            EXPECT_FALSE(b.intersects(r)) << static_cast<const eng::Sprite*>(node.get())->file();
        }
    }
    EXPECT_FALSE(panel->settingsButton->boundingBox().intersects(panel->levelButton->boundingBox()));
}

INSTANTIATE_TEST_SUITE_P(Hosts, PanelOnMenu, ::testing::Values(kNumberMenu, kMemoryMenu),
                         [](const auto& info) { return std::string(info.param.menu); });

// The panel reads Current_level when it is built; only the memory and number menus move it.
TEST(SettingPanel, ButtonOffsetFollowsTheChosenTile) {
    struct Case {
        int currentLevel, offsetY;
    };
    for (const Case c : {Case{0, 0}, Case{1, 60}, Case{2, 0}, Case{3, 0}, Case{4, -15}}) {
        Game game;
        Current_level = c.currentLevel;
        SettingPanel* panel = panelOf(game.open<LevelScreenMath>());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->buttonOffsetY, c.offsetY) << "Current_level " << c.currentLevel;
        EXPECT_EQ(panel->settingsButton->y(), 646 * panel->scalefactory + c.offsetY);
    }
}

// The menu receives every touch the panel receives: on the memory menu a press on the panel's
// button is also written to the menu's touch log.
TEST(SettingPanel, MemoryMenuAlsoSeesThePanelsTouch) {
    Game game;
    Current_level = 1;
    SettingPanel* panel = panelOf(game.open<Level_screenMindGame>());
    ASSERT_NE(panel, nullptr);
    game.takeEvents();
    game.tapNode(panel->settingsButton);
    EXPECT_TRUE(panel->panelOpen);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const Event& e) { return e.kind == "log" && e.tag == "Level_screenMindGame"; }));
}

// On the number menu one touch can act on both: it begins on the panel's button (the panel acts
// on touch-began) and is lifted on a tile (the menu acts on touch-ended).
TEST(SettingPanel, NumberMenuAlsoSeesThePanelsTouch) {
    Game game;
    Current_level = 4;
    auto* menu = game.open<LevelScreenMath>();
    SettingPanel* panel = panelOf(menu);
    ASSERT_NE(panel, nullptr);
    const Vec2 from = panel->settingsButton->worldBox().center(), to = menu->levelTiles[1]->worldBox().center();
    game.drag(from.x, from.y, to.x, to.y, 4);
    EXPECT_TRUE(panel->panelOpen);
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "Learn_view");
}

}  // namespace
