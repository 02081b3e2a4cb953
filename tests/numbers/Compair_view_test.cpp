// The comparison exercise: the right sign for each pair, the drop line of zero height, the placed
// sign that cannot be picked up again, and the next question one second after a right drop.
#include "numbers/Compair_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Vec2;

namespace {

class Comparison : public GameTest {
protected:
    // Deals the first question with the two numbers given.
    void openWith(int left, int right) {
        game.queueRandom({left, right});
        view = game.open<Compair_view>();
        ASSERT_NE(view, nullptr);
        game.takeEvents();
    }
    // Picks sign i at its centre, carries it to `to` and lifts the finger there.
    void dragSign(int i, Vec2 to) {
        const Vec2 from = centre(view->signButtons[i]);
        game.down(from.x, from.y);
        game.move(to.x, to.y);
        game.up(to.x, to.y);
    }
    Vec2 plate() const { return centre(view->dropTarget); }
    Compair_view* view = nullptr;
};

TEST_F(Comparison, OpensWithTitleSoundAndSignsAtHome) {
    game.queueRandom({4, 4});
    game.takeEvents();  // the title screen's
    view = game.open<Compair_view>();
    ASSERT_NE(view, nullptr);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events), strings({"title_level_5.mp3"}));
    const Vec2 homes[4] = {{}, {482, 606}, {349, 606}, {630, 606}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(view->signButtons[i]->position(), homes[i]) << "sign " << i;
        EXPECT_EQ(view->signButtons[i]->opacity(), 255);
        EXPECT_EQ(view->signButtons[i]->file(), "sign_" + std::to_string(i) + ".png");
    }
    // The drop target is never drawn: its box is a line at the plate's height.
    const eng::Rect line = view->dropTarget->boundingBox();
    EXPECT_EQ(line.minY, 281.0f);
    EXPECT_EQ(line.maxY, 281.0f);
    EXPECT_GT(line.width(), 0.0f);
    EXPECT_EQ(line.center().x, 502.0f);
}

TEST(ComparisonQuestion, RightSignFollowsFromTheNumbers) {
    struct Case {
        int left, right, sign;
    };
    for (const Case c : {Case{0, 0, 1}, Case{9, 9, 1}, Case{5, 3, 2}, Case{9, 0, 2}, Case{2, 7, 3}, Case{0, 9, 3}}) {
        Game game;
        game.queueRandom({c.left, c.right});
        auto* view = game.open<Compair_view>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->leftNumber, c.left);
        EXPECT_EQ(view->rightNumber, c.right);
        EXPECT_EQ(view->answerSign, c.sign) << c.left << " vs " << c.right;
        EXPECT_EQ(view->numberSprites[1]->file(), "level5_" + std::to_string(c.left) + ".png");
        EXPECT_EQ(view->numberSprites[2]->file(), "level5_" + std::to_string(c.right) + ".png");
    }
}

TEST_F(Comparison, EqualNumbersTakeTheEqualSign) {
    openWith(0, 0);
    dragSign(1, plate());
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
    EXPECT_EQ(view->signButtons[1]->position(), (Vec2{499, 286}));
    EXPECT_EQ(view->signButtons[1]->opacity(), 250);
    EXPECT_EQ(view->draggedSign, 0);
}

TEST_F(Comparison, SignIsJudgedOnlyWhenItsBoxReachesTheDropLine) {
    openWith(7, 2);  // greater: sign 2 is right
    struct Case {
        int sign;
        float side;  // +1 dropped above the line, -1 below
        float gap;   // between the sign's near edge and the line: 1 unit short, or 0 touching it
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {
        {2, +1, 1, {"click.mp3"}},
        {2, -1, 1, {"click.mp3"}},
        {3, +1, 1, {"click.mp3"}},
        {3, +1, 0, {"click.mp3", "wrong_buzzer.mp3"}},
        {3, -1, 0, {"click.mp3", "wrong_buzzer.mp3"}},
        {1, 0, 0, {"click.mp3", "wrong_buzzer.mp3"}},
    };
    for (const Case& c : cases) {
        const float half = view->signButtons[c.sign]->boundingBox().height() / 2;
        const Vec2 to{plate().x, plate().y + c.side * (half + c.gap)};
        dragSign(c.sign, to);
        EXPECT_EQ(sounds(game.takeEvents()), c.sounds) << "sign " << c.sign << " dropped at y " << to.y;
        EXPECT_EQ(view->signButtons[c.sign]->position(), view->signHomes[c.sign]);
        EXPECT_EQ(view->signButtons[c.sign]->opacity(), 255);
    }
    // Beside the plate: the box's right edge just short of the line's left end.
    const float halfW = view->signButtons[2]->boundingBox().width() / 2;
    dragSign(2, {view->dropTarget->boundingBox().minX - halfW - 1, plate().y});
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3"}));
    EXPECT_EQ(view->signButtons[2]->position(), view->signHomes[2]);
    // Only the right sign crossing the line stays.
    const float half = view->signButtons[2]->boundingBox().height() / 2;
    dragSign(2, {plate().x, plate().y + half});
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
    EXPECT_EQ(view->signButtons[2]->opacity(), 250);
}

TEST_F(Comparison, PlacedSignStaysWhileTheOthersCanStillBeTriedUntilTheNextQuestion) {
    openWith(1, 8);  // less: sign 3
    dragSign(3, plate());
    game.takeEvents();
    game.queueRandom({6, 6});

    // The sign on the plate cannot be picked up.
    const Vec2 placed = centre(view->signButtons[3]);
    game.down(placed.x, placed.y);
    game.move(100, 100);
    game.up(100, 100);
    EXPECT_EQ(view->draggedSign, 0);
    EXPECT_EQ(view->signButtons[3]->position(), (Vec2{499, 286}));
    EXPECT_TRUE(sounds(game.takeEvents()).empty());

    // The other two still can, and a drop on the plate is wrong.
    dragSign(1, plate());
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "wrong_buzzer.mp3"}));
    EXPECT_EQ(view->signButtons[1]->position(), view->signHomes[1]);
    EXPECT_EQ(view->leftNumber, 1) << "the question has not changed yet";

    // One second after the right drop the next pair comes and every sign is home and free.
    game.wait(1.0);
    EXPECT_EQ(view->leftNumber, 6);
    EXPECT_EQ(view->answerSign, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(view->signButtons[i]->position(), view->signHomes[i]);
        EXPECT_EQ(view->signButtons[i]->opacity(), 255);
    }
    EXPECT_TRUE(game.engine().inputEnabled()) << "the screen never turns input off";
}

TEST_F(Comparison, NextQuestionComesOneSecondAfterTheRightDrop) {
    openWith(3, 3);
    const Vec2 p = plate();
    const Vec2 from = centre(view->signButtons[1]);
    game.down(from.x, from.y);
    game.move(p.x, p.y);
    game.queueRandom({9, 4});
    game.up(p.x, p.y);  // the drop is judged in this frame
    game.frames(59);
    EXPECT_EQ(view->leftNumber, 3);
    game.frames(1);
    EXPECT_EQ(view->leftNumber, 9);
    EXPECT_EQ(view->answerSign, 2);
    EXPECT_EQ(view->signButtons[1]->opacity(), 255);
}

TEST_F(Comparison, DraggedSignFollowsTheFinger) {
    openWith(2, 2);
    const Vec2 from = centre(view->signButtons[2]);
    game.down(from.x, from.y);
    EXPECT_EQ(view->draggedSign, 2);
    for (const Vec2 p : {Vec2{300, 500}, Vec2{420, 400}, Vec2{700, 150}}) {
        game.move(p.x, p.y);
        EXPECT_EQ(view->signButtons[2]->position(), p);
    }
    game.up(700, 150);
    EXPECT_EQ(view->signButtons[2]->position(), view->signHomes[2]);
}

TEST_F(Comparison, TouchStartedOutsideTheSignsDragsNothing) {
    openWith(5, 1);
    const Vec2 p = plate();
    game.down(900, 450);
    game.move(p.x, p.y);
    game.up(p.x, p.y);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(view->signButtons[i]->position(), view->signHomes[i]);
    EXPECT_EQ(game.sceneName(), "Compair_view");
}

TEST_F(Comparison, DragEndingOnTheBackButtonJudgesTheDropAndGoesBack) {
    openWith(5, 1);
    dragSign(2, centre(view->backButton));
    // Judged: away from the line, so home without a sound; the back button clicks.
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "click.mp3", "Select a level.mp3"}));
    EXPECT_EQ(view->signButtons[2]->position(), view->signHomes[2]);
    EXPECT_EQ(view->draggedSign, 0);
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
