// The children in the grown-ups' corner and on the title: a child added with a typed name and
// an animal, renamed, removed only on a second tap, at most four; the report's bars and numbers
// as the child's days hold them, and Clear on a second tap; with two or more children the play
// button shows their pictures first, with one the child plays at once, and a child can change
// nothing of them there.
#include "menus/ChildrenBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_file.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "harness/temp_folder.h"
#include "menus/ChildChoice.h"
#include "menus/ChildReport.h"
#include "menus/MainScreenView.h"

namespace {

using progress::Activity;

constexpr const char* kToday = "2024-01-01";  // the engine's own day, headless

class Children : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Options options;
        options.data = folder.path().string();
        game = std::make_unique<Game>(options);
        screen = game->screen<MainScreenView>();
        ASSERT_NE(screen, nullptr);
    }
    // Through the gate (asking for 7, 2, 5) and the corner's Children button.
    ChildrenBoard* openBoard() {
        game->queueRandom({7, 7, 2, 5});
        game->tapNode(screen->moreGamesButton);
        for (int d : {7, 2, 5}) game->tapNode(screen->grownUpGate->keys[d]);
        EXPECT_NE(screen->grownUpsCorner, nullptr);
        game->tapNode(screen->grownUpsCorner->childrenButton);
        game->frames(1);
        game->takeEvents();
        return screen->grownUpsCorner->children;
    }
    // Add a child, its name typed, then a tap on the board's empty middle to leave the field.
    void add(ChildrenBoard* board, const std::string& name) {
        game->tapNode(board->addButton);
        game->frames(1);
        ASSERT_TRUE(board->rows.back().name->isAttached()) << "the new row's field takes the keyboard";
        game->text(name);
        game->tap(512, 170);
        game->frames(1);
    }
    progress::Family kept() const { return progress_file::parse(readBytes(folder.path() / "progress.jsonl")).family; }

    TempFolder folder;
    std::unique_ptr<Game> game;
    MainScreenView* screen = nullptr;
};

TEST_F(Children, AGrownUpAddsRenamesAndRemovesChildren) {
    ChildrenBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->rows.empty());
    ASSERT_NE(board->hint, nullptr);
    add(board, "  Ada ");
    add(board, "Ben");
    ASSERT_EQ(family.children.size(), 2u);
    EXPECT_EQ(family.children[0].name, "Ada") << "without the spaces around it";
    EXPECT_EQ(family.children[0].animal, 1);
    EXPECT_EQ(family.children[1].animal, 2) << "the first animal no child has";
    EXPECT_EQ(logTexts(game->takeEvents(), "Progress"),
              strings({"child 1 added, shown by animal 1", "child 1 plays", "child 2 added, shown by animal 2"}));

    // A tap on the picture changes the animal; the name's field renames.
    game->tapNode(board->rows[1].picture);
    game->frames(1);
    EXPECT_EQ(family.children[1].animal, 3);
    EXPECT_EQ(board->rows[1].picture->file(), "corner_child_3.png");
    game->tapNode(board->rows[0].name);
    game->key(eng::Key::Backspace);
    game->text("m");
    game->tap(512, 170);
    game->frames(1);
    EXPECT_EQ(family.children[0].name, "Adm");
    // A name emptied leaves the child as it was.
    game->tapNode(board->rows[1].name);
    for (int i = 0; i < 3; ++i) game->key(eng::Key::Backspace);
    game->tap(512, 170);
    game->frames(1);
    EXPECT_EQ(family.children[1].name, "Ben");
    EXPECT_EQ(board->rows[1].name->text(), "Ben");

    // Remove asks once more; a tap elsewhere keeps the child.
    game->tapNode(board->rows[0].removeButton);
    game->frames(1);
    EXPECT_EQ(board->rows[0].removeLabel->text(), "Sure?");
    game->tap(512, 170);
    game->frames(1);
    EXPECT_EQ(board->rows[0].removeLabel->text(), "Remove");
    EXPECT_EQ(family.children.size(), 2u);
    game->tapNode(board->rows[0].removeButton);
    game->frames(1);
    game->tapNode(board->rows[0].removeButton);
    game->frames(1);
    ASSERT_EQ(family.children.size(), 1u);
    EXPECT_EQ(family.children[0].name, "Ben");
    EXPECT_EQ(family.playing, 0) << "the one child left is chosen by itself";

    const progress::Family back = kept();
    ASSERT_EQ(back.children.size(), 1u);
    EXPECT_EQ(back.children[0].name, "Ben");
    EXPECT_EQ(back.children[0].animal, 3);
}

TEST_F(Children, NoMoreThanFourAndANameNeverTypedAddsNone) {
    ChildrenBoard* board = openBoard();
    game->tapNode(board->addButton);
    game->frames(1);
    game->tap(512, 170);  // leaves the field with nothing typed: the row still waits for a name
    game->frames(1);
    EXPECT_TRUE(family.children.empty());
    EXPECT_EQ(board->rows.size(), 1u);
    for (const char* name : {"A", "B", "C"}) add(board, name);
    // The fourth is typed and left by the back key rather than by a tap elsewhere: still taken.
    game->tapNode(board->addButton);
    game->frames(1);
    game->text("D");
    game->back();
    EXPECT_EQ(screen->grownUpsCorner->children, nullptr);
    EXPECT_NE(screen->grownUpsCorner, nullptr) << "the back key leaves the board for the corner";
    ASSERT_EQ(family.children.size(), 4u);
    EXPECT_EQ(family.children[3].name, "D");

    game->tapNode(screen->grownUpsCorner->childrenButton);
    game->frames(1);
    board = screen->grownUpsCorner->children;
    EXPECT_FALSE(board->addButton->isVisible());
    game->tapNode(board->addButton);
    game->frames(1);
    EXPECT_EQ(board->rows.size(), 4u) << "no fifth";
    // Back, without a name typed, adds none.
    game->tapNode(board->rows[3].removeButton);
    game->frames(1);
    game->tapNode(board->rows[3].removeButton);
    game->frames(1);
    game->tapNode(board->addButton);
    game->frames(1);
    game->tapNode(board->backButton);
    EXPECT_EQ(family.children.size(), 3u);
}

// The corner's minute without a touch while a name is typed closes it with the name taken.
TEST_F(Children, ANameTypedWhenTheCornerTimesOutIsTaken) {
    ChildrenBoard* board = openBoard();
    game->tapNode(board->addButton);
    game->frames(1);
    game->text("Ada");
    game->wait(GrownUpsCorner::kTimeout + 0.1);
    EXPECT_EQ(screen->grownUpsCorner, nullptr);
    ASSERT_EQ(family.children.size(), 1u);
    EXPECT_EQ(family.children[0].name, "Ada");
    EXPECT_EQ(kept().children.size(), 1u);
}

TEST_F(Children, TheReportDrawsTheChildsDaysAndClearsThemOnASecondTap) {
    progress::Child ada{"Ada", 5, {}, {}};
    auto& today = ada.days[kToday];
    today.seconds = 9 * 60;
    today.tallies[static_cast<std::size_t>(Activity::Counting)] = {6, 2};
    today.tallies[static_cast<std::size_t>(Activity::Spelling)] = {3, 0};
    auto& before = ada.days[progress::dayBefore(kToday, 2)];
    before.seconds = 20 * 60;
    before.tallies[static_cast<std::size_t>(Activity::Counting)] = {4, 4};
    ada.days["2023-12-01"].seconds = 600;  // older than the report's week
    family.children = {ada};
    ChildrenBoard* board = openBoard();
    game->tapNode(board->rows[0].reportButton);
    ChildReport* report = board->report;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->heading->text(), "What Ada did");
    EXPECT_EQ(report->days[6].minutes->text(), "9");
    EXPECT_EQ(report->days[4].minutes->text(), "20");
    EXPECT_EQ(report->days[6].weekday->text(), "Mon");
    EXPECT_FLOAT_EQ(report->days[4].bar->boundingBox().height(), 250) << "the longest day fills the height";
    EXPECT_NEAR(report->days[6].bar->boundingBox().height(), 250 * 9 / 20.0, 0.01);
    const auto& counting = report->activities[static_cast<std::size_t>(Activity::Counting)];
    EXPECT_EQ(counting.rightCount->text(), "6");
    EXPECT_EQ(counting.wrongCount->text(), "2");
    EXPECT_GT(counting.right->boundingBox().width(), counting.wrong->boundingBox().width());
    EXPECT_EQ(report->activities[static_cast<std::size_t>(Activity::Spelling)].wrongCount, nullptr);

    game->tapNode(report->weekButton);
    EXPECT_TRUE(report->week);
    EXPECT_EQ(report->activities[static_cast<std::size_t>(Activity::Counting)].rightCount->text(), "10");
    EXPECT_EQ(report->activities[static_cast<std::size_t>(Activity::Counting)].wrongCount->text(), "6");

    game->tapNode(report->clearButton);
    EXPECT_EQ(report->clearLabel->text(), "Sure? Clear");
    EXPECT_FALSE(family.children[0].days.empty());
    game->tapNode(report->clearButton);
    EXPECT_TRUE(family.children[0].days.empty());
    EXPECT_EQ(report->days[4].minutes->text(), "0");
    EXPECT_EQ(logTexts(game->takeEvents(), "Progress"), strings({"what child 1 did is cleared"}));
    EXPECT_TRUE(kept().children.at(0).days.empty());
    game->tapNode(report->backButton);
    game->frames(1);
    EXPECT_EQ(board->report, nullptr);
}

TEST_F(Children, TwoOrMoreChooseOnTheTitleOneIsChosenByItself) {
    family.children = {progress::Child{"Ada", 1, {}, {}}, progress::Child{"Ben", 2, {}, {}}};
    game->tapNode(screen->playButton);
    game->wait(1);
    ASSERT_NE(screen->childChoice, nullptr);
    EXPECT_EQ(game->sceneName(), "MainScreenView");
    ASSERT_EQ(screen->childChoice->pictures.size(), 2u);
    EXPECT_EQ(screen->childChoice->names[1]->text(), "Ben");
    EXPECT_EQ(screen->childChoice->pictures[1]->file(), "corner_child_2.png");
    // The back key gives the title back, and play takes a press again.
    game->back();
    EXPECT_EQ(screen->childChoice, nullptr);
    EXPECT_EQ(family.playing, -1);
    game->tapNode(screen->playButton);
    game->frames(1);
    ASSERT_NE(screen->childChoice, nullptr);
    game->takeEvents();
    game->tapNode(screen->childChoice->pictures[1]);
    const std::vector<eng::Event> events = game->takeEvents();
    EXPECT_EQ(logTexts(events, "Progress"), strings({"child 2 plays"}));
    EXPECT_EQ(countSound(events, "click.mp3"), 1);
    game->wait(1);
    EXPECT_EQ(game->sceneName(), "All_LevelScreen");
    EXPECT_EQ(family.playing, 1);
}

// The longest names fit under their pictures and before the report's buttons.
TEST_F(Children, LongNamesStayInTheirPlaces) {
    const std::string longest(progress_file::kLongestName, 'W');
    for (int i = 0; i < 3; ++i) family.children.push_back(progress::Child{longest, i + 1, {}, {}});
    game->tapNode(screen->playButton);
    game->frames(1);
    ChildChoice* choice = screen->childChoice;
    ASSERT_NE(choice, nullptr);
    for (std::size_t i = 0; i + 1 < choice->names.size(); ++i)
        EXPECT_FALSE(choice->names[i]->boundingBox().intersects(choice->names[i + 1]->boundingBox())) << i;
    game->back();
    ChildrenBoard* board = openBoard();
    // Typed, a name is cut to what its box holds.
    game->tapNode(board->addButton);
    game->frames(1);
    game->text(longest);
    EXPECT_LT(board->rows[3].name->worldBox().width(), board->rows[3].field->worldBox().width());
    EXPECT_LT(board->rows[3].name->text().size(), longest.size());
    EXPECT_GT(board->rows[3].name->text().size(), 4u);
    game->tapNode(board->rows[0].reportButton);
    ASSERT_NE(board->report, nullptr);
    EXPECT_LT(board->report->heading->boundingBox().maxX, board->report->todayButton->boundingBox().minX);
}

TEST_F(Children, OneChildPlaysAtOnce) {
    family.children = {progress::Child{"Ada", 1, {}, {}}};
    game->tapNode(screen->playButton);
    EXPECT_EQ(screen->childChoice, nullptr);
    game->wait(1);
    EXPECT_EQ(game->sceneName(), "All_LevelScreen");
}

}  // namespace
