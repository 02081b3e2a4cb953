// The frame every number exercise shares, checked on all eight: the background, the title board
// (number tracing has none), the back button made last, and the back button's way to the number
// menu through the fade.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/checks.h"
#include "harness/game.h"
#include "numbers/Addition_view.h"
#include "numbers/Arrangement_view.h"
#include "numbers/Compair_view.h"
#include "numbers/Count_view.h"
#include "numbers/Learn_view.h"
#include "numbers/Pattern_view.h"
#include "numbers/Substraction_view.h"
#include "numbers/Traccing_view.h"

namespace {

// Checks what the number exercises have in common by looping over one table. Each row pairs a name
// for failure traces with a function that opens the exercise and a flag for whether a title board
// is expected. The views are different classes, so opener wraps each in a function of one type
// that hands back a NumberExercise pointer, and the tests read the shared members through it. Both
// tests build a new Game for each row, so one exercise leaves nothing behind for the next, and the
// view is used only while that Game lives.
struct Row {
    const char* name;
    std::function<NumberExercise*(Game&)> open;
    bool titleBoard;
};

template <class S>
std::function<NumberExercise*(Game&)> opener() {
    // The stated return type makes the lambda convert the result of open<S> to the common base
    // pointer.
    return [](Game& g) -> NumberExercise* { return g.open<S>(); };
}

const Row kRows[] = {
    {"Learn_view", opener<Learn_view>(), true},
    {"Count_view", opener<Count_view>(), true},
    {"Addition_view", opener<Addition_view>(), true},
    {"Substraction_view", opener<Substraction_view>(), true},
    {"Compair_view", opener<Compair_view>(), true},
    {"Pattern_view", opener<Pattern_view>(), true},
    {"Arrangement_view", opener<Arrangement_view>(), true},
    {"Traccing_view", opener<Traccing_view>(), false},
};

TEST(NumberExercise, BackgroundTitleBoardAndBackButtonMadeLast) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Game game;
        NumberExercise* view = row.open(game);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->background, nullptr);
        EXPECT_EQ(view->background->file(), "bg_ipad.png");
        EXPECT_EQ(view->background->position(), (eng::Vec2{512, 384}));
        EXPECT_EQ(view->background->localZOrder(), 0);
        if (row.titleBoard) {
            ASSERT_NE(view->titleBoard, nullptr);
            EXPECT_EQ(view->titleBoard->file(), "level_title_board.png");
            EXPECT_EQ(view->titleBoard->position(), (eng::Vec2{494, 608}));
            // Node ids serve as the order of making here, so a smaller id means an earlier node.
            EXPECT_LT(view->background->id(), view->titleBoard->id()) << "the board is made after the background";
        } else {
            EXPECT_EQ(view->titleBoard, nullptr);
        }
        ASSERT_NE(view->backButton, nullptr);
        EXPECT_EQ(view->backButton->file(), "Btn_back.png");
        EXPECT_EQ(view->backButton->position(), (eng::Vec2{67, 635}));
        // The comparison allows equality because the back button can meet itself among the
        // children.
        for (const auto& child : view->children())
            EXPECT_LE(child->id(), view->backButton->id()) << "the back button is made last";
    }
}

TEST(NumberExercise, BackButtonFadesToTheNumberMenu) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Game game;
        NumberExercise* view = row.open(game);
        ASSERT_NE(view, nullptr);
        // Input is turned on by hand so that the tap does not depend on whether this exercise
        // opens with it on.
        game.engine().setInputEnabled(true);
        // Drops the events of opening, which would otherwise join the two sounds compared below.
        game.takeEvents();
        game.tapNode(view->backButton);
        EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "Select a level.mp3"}));
        EXPECT_EQ(view->backButton->numberOfRunningActions(), 1);
        // One frame is enough for the button's action to start the fade, and the half second after
        // it lets the fade finish.
        game.frames(1);
        EXPECT_TRUE(game.engine().isFading());
        game.wait(0.5);
        const std::vector<eng::Event> changes = scenes(game.takeEvents());
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].name, "LevelScreenMath");
        EXPECT_TRUE(changes[0].fade);
        EXPECT_EQ(game.sceneName(), "LevelScreenMath");
        EXPECT_TRUE(game.engine().inputEnabled());
    }
}

}  // namespace
