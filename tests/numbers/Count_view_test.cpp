// The counting exercise: how a question is dealt from the random draws, answers judged by the
// number on the touched button, the moment input returns, and the ways back to the number menu.
#include "numbers/Count_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Vec2;

namespace {

// 32-bit draws that give the numbers 1..9 in this order ((r mod 9) + 1).
std::vector<std::int64_t> drawsFor(std::initializer_list<int> numbers) {
    std::vector<std::int64_t> out;
    for (int n : numbers) out.push_back(n - 1);
    return out;
}

constexpr float kAvg = 1.0f;  // scalefactoravg on the 1024 x 768 design grid

class Counting : public GameTest {
protected:
    // Queues one whole question: the count and picture, the nine button draws and the slot that
    // receives the count, then opens the screen on it. Nothing has grown yet.
    void openWith(int count, int kind, const std::vector<std::int64_t>& draws, int answerButton) {
        game.takeEvents();  // the title screen's
        queueQuestion(count, kind, draws, answerButton);
        view = game.open<Count_view>();
        ASSERT_NE(view, nullptr);
    }
    void queueQuestion(int count, int kind, const std::vector<std::int64_t>& draws, int answerButton) {
        game.queueRandom({count, kind});
        for (std::int64_t d : draws) game.engine().random().queue(d);
        game.queueRandom({answerButton});
    }
    // The same, then waits until the buttons have grown in.
    void openReady(int count, int kind, const std::vector<std::int64_t>& draws, int answerButton) {
        openWith(count, kind, draws, answerButton);
        game.wait(0.75);
        game.takeEvents();
    }
    Count_view* view = nullptr;
};

TEST_F(Counting, OpensWithTitleSoundAndButtonsGrowingHalfASecondAfterTheObjects) {
    openWith(3, 17, drawsFor({1, 2, 3, 4, 5, 6, 7, 8, 9}), 2);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events), strings({"title_level_2.mp3"}));
    EXPECT_TRUE(input());
    EXPECT_EQ(view->itemCount, 3);
    EXPECT_EQ(view->itemKind, 17);

    // The objects grow in at once; the buttons have no size yet.
    game.frames(12);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->numberButtons[i]->scaleX(), 0.0f) << "button " << i;
    EXPECT_EQ(view->countItems[1]->scaleX(), static_cast<float>(0.9 * kAvg));

    // number_items_show comes 0.5 s after the question (one frame ran in open).
    game.frames(16);
    EXPECT_EQ(view->choiceNumbers[1], 0) << "no button number drawn before half a second";
    game.frames(1);
    EXPECT_EQ(view->answerButton, 2);
    game.frames(12);
    const int shown[5] = {0, 1, 3, 3, 4};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(view->numberButtons[i]->scaleX(), kAvg) << "button " << i;
        EXPECT_EQ(view->numberButtons[i]->scaleY(), kAvg) << "button " << i;
        EXPECT_EQ(view->numberLabels[i]->file(), "level2_" + std::to_string(shown[i]) + ".png") << "button " << i;
    }
    // The back button is built after the first question, as the last node of the layer.
    EXPECT_EQ(view->children().back().get(), view->backButton);
}

TEST(CountingQuestion, ObjectsUpToTheCountGrowAndTheRestStayInvisible) {
    for (const int count : {1, 4, 9}) {
        SCOPED_TRACE(count);
        Game fresh;
        fresh.queueRandom({count, 35});
        auto* v = fresh.open<Count_view>();
        fresh.wait(0.25);
        for (int i = 1; i <= 9; ++i) {
            if (i <= count) {
                EXPECT_EQ(v->countItems[i]->scaleX(), static_cast<float>(0.9 * kAvg)) << "item " << i;
                EXPECT_EQ(v->countItems[i]->file(), "level2_obj_35.png") << "item " << i;
            } else {
                EXPECT_EQ(v->countItems[i]->scaleX(), 0.0f) << "item " << i;
                EXPECT_EQ(v->countItems[i]->file(), "") << "item " << i << " has no picture on the first question";
            }
            EXPECT_EQ(v->countItems[i]->localZOrder(), 12);
        }
    }
}

// The objects stand where they can be told apart: none overlaps another, all on the board.
TEST_F(Counting, NineObjectsFitTheBoardWithoutOverlapping) {
    openWith(9, 1, drawsFor({1, 2, 3, 4, 5, 6, 7, 8, 9}), 1);
    game.wait(0.75);
    const eng::Rect board = view->countBoard->boundingBox();
    for (int i = 1; i <= 9; ++i) {
        const eng::Rect a = view->countItems[i]->boundingBox();
        EXPECT_TRUE(board.contains({a.minX, a.minY}) && board.contains({a.maxX, a.maxY})) << "item " << i;
        for (int j = 1; j < i; ++j) EXPECT_FALSE(a.intersects(view->countItems[j]->boundingBox())) << i << " " << j;
        for (int b = 1; b <= 4; ++b) EXPECT_FALSE(a.intersects(view->numberButtons[b]->boundingBox())) << i << " " << b;
    }
    for (int b = 2; b <= 4; ++b)
        EXPECT_FALSE(view->numberButtons[b]->boundingBox().intersects(view->numberButtons[b - 1]->boundingBox()));
}

struct DrawCase {
    const char* name;
    std::vector<std::int64_t> draws;  // every 32-bit draw of the button numbers, all passes
    int expected[10];                 // choiceNumbers [1..9] before the count is placed
};

// Each pass draws for all nine slots and keeps only the free ones; the later holder of a value
// is cleared. The draw right after the last pass gives the answer slot, so a wrong number of
// draws shows up as a wrong slot.
TEST(CountingQuestion, RendomeNumberRedrawsOnlyClearedSlotsButDrawsForEverySlot) {
    const DrawCase cases[] = {
        {"no repeat", drawsFor({9, 8, 7, 6, 5, 4, 3, 2, 1}), {0, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        // 4294967295 mod 9 is 3 when taken unsigned: number 4.
        {"unsigned modulo", {4294967295LL, 0, 1, 2, 4, 5, 6, 7, 8}, {0, 4, 1, 2, 3, 5, 6, 7, 8, 9}},
        {"two repeats cleared, later holder only",
         [] {
             auto d = drawsFor({5, 5, 1, 2, 1, 3, 4, 6, 7});  // slots 2 and 5 repeat 5 and 1
             for (auto v : drawsFor({1, 8, 1, 1, 9, 1, 1, 1, 1})) d.push_back(v);
             return d;
         }(),
         {0, 5, 8, 1, 2, 9, 3, 4, 6, 7}},
        // Slot 2 is refilled with the 3 of slot 4, so slot 4, the later holder, goes next.
        {"a refilled slot clears the later holder of its value",
         [] {
             auto d = drawsFor({1, 1, 2, 3, 4, 5, 6, 7, 8});
             for (auto v : drawsFor({1, 3, 1, 1, 1, 1, 1, 1, 1})) d.push_back(v);
             for (auto v : drawsFor({1, 1, 1, 9, 1, 1, 1, 1, 1})) d.push_back(v);
             return d;
         }(),
         {0, 1, 3, 2, 9, 4, 5, 6, 7, 8}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game fresh;
        fresh.queueRandom({7, 2});
        for (std::int64_t d : c.draws) fresh.engine().random().queue(d);
        fresh.queueRandom({3});
        auto* v = fresh.open<Count_view>();
        fresh.wait(0.5);
        EXPECT_EQ(v->answerButton, 3);
        EXPECT_EQ(v->duplicateCount, 0);
        EXPECT_EQ(fresh.engine().random().queued(), 0u);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_TRUE(v->choiceTaken[i]) << "slot " << i;
            EXPECT_EQ(v->choiceNumbers[i], i == 3 ? 7 : c.expected[i]) << "slot " << i;
        }
    }
}

struct AnswerCase {
    const char* name;
    int tapped;
    bool right;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class CountingAnswer : public Counting, public ::testing::WithParamInterface<AnswerCase> {};

// Count 3 lands on slot 2; slot 1 shows 3 by its own draw; slots 3 and 4 show 2 and 4.
TEST_P(CountingAnswer, JudgedByTheNumberOnTheButtonNotBySlot) {
    const AnswerCase c = GetParam();
    openReady(3, 5, drawsFor({3, 1, 2, 4, 5, 6, 7, 8, 9}), 2);
    ASSERT_EQ(view->choiceNumbers[1], 3);
    ASSERT_EQ(view->choiceNumbers[2], 3);
    game.tapNode(view->numberButtons[c.tapped]);
    EXPECT_FALSE(input());
    const std::vector<Event> events = game.takeEvents();
    if (c.right) {
        EXPECT_EQ(exerciseSoundTrail(events), strings({"click.mp3", "correct.mp3"}));
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(view->numberButtons[i]->scaleX(), i == c.tapped ? static_cast<float>(0.8 * kAvg) : 0.0f) << i;
    } else {
        EXPECT_EQ(exerciseSoundTrail(events), strings({"click.mp3", "stop", "click.mp3", "wrong_buzzer.mp3"}));
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(view->numberButtons[i]->scaleX(), kAvg) << "nothing hidden, " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, CountingAnswer,
                         ::testing::Values(AnswerCase{"dealt slot", 2, true},
                                           AnswerCase{"same number, other slot", 1, true},
                                           AnswerCase{"smaller", 3, false}, AnswerCase{"larger", 4, false}),
                         [](const auto& info) { return std::string(1, static_cast<char>('0' + info.param.tapped)); });

TEST_F(Counting, RightAnswerSlidesToTheMiddleAndDealsTheNextQuestionOneSecondLater) {
    openReady(2, 9, drawsFor({4, 5, 6, 7, 1, 2, 3, 8, 9}), 4);
    queueQuestion(6, 21, drawsFor({9, 8, 7, 6, 5, 4, 3, 2, 1}), 1);
    game.tapNode(view->numberButtons[4]);
    game.wait(0.2);
    EXPECT_EQ(view->numberButtons[4]->position(), (Vec2{511, 96}));
    EXPECT_EQ(view->numberButtons[4]->scaleX(), static_cast<float>(0.8 * kAvg));

    // The switch stays off until the next question turns it on, one second after the answer.
    game.frames(60 - 12 - 1);
    EXPECT_FALSE(input());
    EXPECT_EQ(view->itemCount, 2);
    game.frames(1);
    EXPECT_TRUE(input());
    EXPECT_EQ(view->itemCount, 6);
    EXPECT_EQ(view->itemKind, 21);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(view->countItems[i]->scaleX(), 0.0f) << "shrunk at once, " << i;
    EXPECT_EQ(view->numberButtons[4]->scaleX(), 0.0f);
    EXPECT_EQ(view->numberButtons[4]->position(), (Vec2{511, 96})) << "back in its place only with the numbers";

    game.wait(0.75);
    EXPECT_EQ(view->numberButtons[4]->position(), (Vec2{816, 96}));
    EXPECT_EQ(view->numberButtons[4]->scaleX(), kAvg);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(view->countItems[i]->file(), "level2_obj_21.png");
    EXPECT_EQ(view->numberLabels[1]->file(), "level2_6.png");
}

TEST_F(Counting, WrongAnswerPulsesTheButtonAndInputReturnsAfterHalfASecond) {
    openReady(5, 3, drawsFor({1, 2, 3, 4, 6, 7, 8, 9, 5}), 4);
    game.tapNode(view->numberButtons[2]);
    EXPECT_FALSE(input());
    game.frames(12);
    EXPECT_EQ(view->numberButtons[2]->scaleX(), static_cast<float>(1.1 * kAvg));
    game.frames(29 - 12);
    EXPECT_FALSE(input());
    game.frames(1);
    EXPECT_TRUE(input());
    game.frames(6);
    EXPECT_EQ(view->numberButtons[2]->scaleX(), kAvg);
    EXPECT_EQ(view->numberButtons[2]->numberOfRunningActions(), 0);

    // The child may try again.
    game.takeEvents();
    game.tapNode(view->numberButtons[4]);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"click.mp3", "correct.mp3"}));
}

TEST_F(Counting, ButtonsCannotBeHitBeforeTheyGrowButTheBackButtonCan) {
    openWith(4, 4, drawsFor({1, 2, 3, 4, 5, 6, 7, 8, 9}), 1);
    game.takeEvents();
    // Inside the box the button will have, off its centre (a zero-size box is only its centre).
    game.tap(210 + 30, 96 + 20);
    game.tap(413 - 30, 96 - 20);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_TRUE(input());

    game.tapNode(view->backButton);
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3"}));
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

TEST_F(Counting, PointInsideTwoButtonsJudgesBothLowerSlotFirst) {
    openReady(7, 8, drawsFor({1, 2, 3, 4, 5, 6, 7, 8, 9}), 2);
    // Button 2 (right) laid over button 1 (wrong).
    view->numberButtons[2]->setPosition(view->numberButtons[1]->position() + Vec2{10, 0});
    game.tapNode(view->numberButtons[1]);
    EXPECT_EQ(exerciseSoundTrail(game.takeEvents()),
              strings({"click.mp3", "stop", "click.mp3", "wrong_buzzer.mp3", "click.mp3", "correct.mp3"}));
    EXPECT_EQ(view->numberButtons[2]->scaleX(), static_cast<float>(0.8 * kAvg));
    // Button 1 was hidden by the right answer but its pulse goes on.
    EXPECT_EQ(view->numberButtons[1]->numberOfRunningActions(), 1);
    // The wrong answer's call brings input back after half a second, before the next question.
    game.frames(29);
    EXPECT_FALSE(input());
    game.frames(1);
    EXPECT_TRUE(input());
    EXPECT_EQ(view->itemCount, 7);
    game.frames(30);
    EXPECT_EQ(view->numberButtons[2]->scaleX(), 0.0f) << "the next question shrank every button";
    EXPECT_EQ(view->numberButtons[2]->position(), (Vec2{511, 96}));
}

TEST_F(Counting, BackButtonPointInsideAnAnswerDoesBoth) {
    openReady(1, 1, drawsFor({2, 3, 4, 5, 6, 7, 8, 9, 1}), 3);
    view->numberButtons[3]->setPosition(view->backButton->position());
    game.tapNode(view->backButton);
    EXPECT_EQ(exerciseSounds(game.takeEvents()), strings({"click.mp3", "click.mp3", "correct.mp3"}));
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
    EXPECT_TRUE(input()) << "the fade ends with input on although the answer turned it off";
}

TEST_F(Counting, BackKeyFadesToTheNumberMenuButNotWhileInputIsOff) {
    openReady(5, 3, drawsFor({1, 2, 3, 4, 6, 7, 8, 9, 5}), 4);
    game.tapNode(view->numberButtons[1]);  // wrong: input off for half a second
    game.back();
    game.frames(1);
    EXPECT_FALSE(game.engine().isFading());
    game.wait(0.5);
    game.key(eng::Key::Other);
    EXPECT_FALSE(game.engine().isFading());
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
