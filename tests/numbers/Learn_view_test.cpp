// Learning the numbers: the first view of number 1, stepping through 1..9 with the dimmed arrow
// at each end, the press animation that keeps an arrow from a second press, and the way back.
#include "numbers/Learn_view.h"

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

constexpr float kAvg = 1.0f;  // scalefactoravg on the 1024 x 768 design grid

// The scale of every shown object of number n.
float objectScale(int n) {
    const double multiplier[10] = {0, 1, 0.8, 0.6, 0.6, 0.45, 0.45, 0.4, 0.4, 0.4};
    return static_cast<float>(multiplier[n] * kAvg);
}

class LearnNumbers : public GameTest {
protected:
    void SetUp() override {
        game.takeEvents();  // the title screen's
        view = game.open<Learn_view>();
        ASSERT_NE(view, nullptr);
    }
    // Presses an arrow and lets its press animation end, so that it can be pressed again.
    void press(eng::Sprite* arrow, int picture) {
        game.queueRandom({picture});
        game.tapNode(arrow);
        game.frames(25);
    }
    Learn_view* view = nullptr;
};

TEST_F(LearnNumbers, FirstViewShowsNumberOneWithPictureNineAtScreenScale) {
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(exerciseSoundTrail(events), strings({"Sound_1_1.mp3"}));
    EXPECT_EQ(view->currentNumber, 1);
    EXPECT_EQ(view->objectPicture, 0) << "no picture is drawn for the first view";
    EXPECT_EQ(view->numberSprite->file(), "level1_1.png");
    EXPECT_EQ(view->prevButton->opacity(), 155);
    EXPECT_EQ(view->nextButton->opacity(), 255);
    EXPECT_EQ(view->objectSprites[1]->position(), (Vec2{677, 274}));
    EXPECT_EQ(view->objectSprites[1]->scaleX(), view->scalefactorx);
    EXPECT_EQ(view->objectSprites[1]->scaleY(), view->scalefactory);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(view->objectSprites[k]->file(), "level1_obj_9.png") << "object " << k;
        if (k == 1) continue;
        EXPECT_EQ(view->objectSprites[k]->scaleX(), 0.0f) << "object " << k;
        EXPECT_EQ(view->objectSprites[k]->position(), (Vec2{0, 0})) << "object " << k;
    }
    EXPECT_EQ(view->children().back().get(), view->backButton) << "the back button draws over everything";
}

TEST_F(LearnNumbers, StepsUpToNineAndDownToOneWithTheVoiceOfEachNumber) {
    auto check = [&](int n, int picture) {
        SCOPED_TRACE(n);
        EXPECT_EQ(view->currentNumber, n);
        EXPECT_EQ(view->objectPicture, picture);
        EXPECT_EQ(view->numberSprite->file(), "level1_" + std::to_string(n) + ".png");
        EXPECT_EQ(view->prevButton->opacity(), n == 1 ? 155 : 255);
        EXPECT_EQ(view->nextButton->opacity(), n == 9 ? 155 : 255);
        const std::string spoken = "Sound_1_" + std::to_string(n) + ".mp3";
        EXPECT_EQ(exerciseSoundTrail(game.takeEvents()), strings({"stop", "click.mp3", spoken.c_str()}));
        const eng::Rect board = view->learnBoard->boundingBox();
        for (int k = 1; k <= 9; ++k) {
            const auto* object = view->objectSprites[k];
            EXPECT_EQ(object->file(), "level1_obj_" + std::to_string(picture) + ".png") << "object " << k;
            if (k > n) {
                EXPECT_EQ(object->scaleX(), 0.0f) << "object " << k;
                continue;
            }
            EXPECT_EQ(object->scaleX(), objectScale(n)) << "object " << k;
            EXPECT_EQ(object->scaleY(), objectScale(n)) << "object " << k;
            EXPECT_EQ(object->position(), view->objectLayouts[n][k]) << "object " << k;
            // The objects of one number can be counted: each on the board, none over another.
            const eng::Rect box = object->boundingBox();
            EXPECT_TRUE(board.contains({box.minX, box.minY}) && board.contains({box.maxX, box.maxY})) << "object " << k;
            for (int j = 1; j < k; ++j)
                EXPECT_FALSE(box.intersects(view->objectSprites[j]->boundingBox())) << "objects " << j << ", " << k;
            EXPECT_FALSE(box.intersects(view->numberSprite->boundingBox())) << "object " << k << " on the numeral";
        }
    };
    game.takeEvents();
    for (int n = 2; n <= 9; ++n) {
        press(view->nextButton, n + 10);
        check(n, n + 10);
    }
    for (int n = 8; n >= 1; --n) {
        press(view->prevButton, n);
        check(n, n);
    }
}

TEST_F(LearnNumbers, ObjectPlacesOfTheLayoutTable) {
    struct Place {
        int n, k;
        Vec2 at;
    };
    // The first and last place of every row, and the places where rows 6 to 9 differ.
    const Place places[] = {{1, 1, {677, 274}}, {2, 1, {520, 277}}, {2, 2, {756, 277}}, {3, 3, {803, 266}},
                            {4, 4, {779, 186}}, {5, 5, {641, 287}}, {6, 3, {806, 406}}, {6, 6, {790, 171}},
                            {7, 3, {806, 406}}, {7, 7, {642, 289}}, {8, 7, {573, 289}}, {8, 8, {718, 289}},
                            {9, 3, {790, 406}}, {9, 7, {500, 287}}, {9, 9, {790, 287}}};
    for (const Place& p : places) EXPECT_EQ(view->objectLayouts[p.n][p.k], p.at) << p.n << "/" << p.k;
}

TEST_F(LearnNumbers, DimmedArrowAtEitherEndDoesNothing) {
    game.takeEvents();
    game.tapNode(view->prevButton);
    EXPECT_EQ(view->currentNumber, 1);
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_EQ(view->prevButton->numberOfRunningActions(), 0);

    for (int n = 2; n <= 9; ++n) press(view->nextButton, 3);
    ASSERT_EQ(view->currentNumber, 9);
    game.takeEvents();
    game.tapNode(view->nextButton);
    EXPECT_EQ(view->currentNumber, 9);
    EXPECT_TRUE(game.takeEvents().empty());
}

// The 0.4 s press animation ends in the 24th frame after the press; an arrow lifted in that
// frame is still busy, one lifted a frame later is taken.
TEST_F(LearnNumbers, ArrowIgnoresASecondPressUntilItsAnimationHasEnded) {
    game.queueRandom({4, 5});
    game.tapNode(view->nextButton);
    ASSERT_EQ(view->currentNumber, 2);
    EXPECT_EQ(view->nextButton->numberOfRunningActions(), 1);
    game.frames(22);
    game.tapNode(view->nextButton);  // lifted 24 frames after the first
    EXPECT_EQ(view->currentNumber, 2);
    game.tapNode(view->nextButton);
    EXPECT_EQ(view->currentNumber, 3);
    EXPECT_EQ(view->objectPicture, 5);
    game.frames(12);
    EXPECT_EQ(view->nextButton->scaleX(), static_cast<float>(1.1 * kAvg));
    game.frames(12);
    EXPECT_EQ(view->nextButton->scaleX(), kAvg);

    // The other arrow is free while one is busy.
    game.queueRandom({6, 7});
    game.tapNode(view->nextButton);
    game.tapNode(view->prevButton);
    EXPECT_EQ(view->currentNumber, 3);
    EXPECT_EQ(view->objectPicture, 7) << "each step draws a picture";
}

TEST_F(LearnNumbers, ComingBackToOneShowsADrawnPictureAtTheAverageScale) {
    press(view->nextButton, 12);
    press(view->prevButton, 17);
    ASSERT_EQ(view->currentNumber, 1);
    EXPECT_EQ(view->objectSprites[1]->file(), "level1_obj_17.png");
    EXPECT_EQ(view->objectSprites[1]->scaleX(), kAvg);
    EXPECT_EQ(view->objectSprites[1]->scaleY(), kAvg);
    EXPECT_EQ(view->objectSprites[2]->scaleX(), 0.0f);
    EXPECT_EQ(view->prevButton->opacity(), 155);
}

TEST_F(LearnNumbers, BackButtonFadesToTheNumberMenu) {
    game.takeEvents();
    game.tapNode(view->backButton);
    EXPECT_EQ(exerciseSoundTrail(game.takeEvents()), strings({"click.mp3"}));
    game.frames(24);
    EXPECT_EQ(view->backButton->scaleX(), static_cast<float>(0.9 * view->scalefactorx));
    EXPECT_TRUE(game.engine().isFading());
    game.frames(6);
    EXPECT_FALSE(game.engine().isFading());
    EXPECT_EQ(game.sceneName(), "LevelScreenMath");
}

}  // namespace
