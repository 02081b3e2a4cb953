// What the addition and subtraction tests share: a question's random draws, the balloons' rise
// and flight points, and a frame-counting fixture that opens the exercise on a given question.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/engine.h"
#include "harness/screen_test.h"

// A leg of a flight ends on its point; the time left over in that frame already carries the
// balloon a hair along the next leg.
inline void expectNear(eng::Vec2 at, eng::Vec2 point) {
    EXPECT_NEAR(at.x, point.x, 0.01f);
    EXPECT_NEAR(at.y, point.y, 0.01f);
}

inline std::string digit(int d) { return "level3_" + std::to_string(d) + ".png"; }

inline const eng::Vec2 kStarts[5] = {{}, {200, -200}, {364, -200}, {614, -200}, {779, -200}};
inline const eng::Vec2 kEnds[5] = {{}, {200, 900}, {364, 800}, {614, 830}, {779, 900}};
inline const eng::Vec2 kAway{1500, 1500};

// One question's draws: the two numbers, every balloon draw (repeats included), the slot.
inline void queueQuestion(Game& game, int first, int second, std::initializer_list<std::int64_t> balloonDraws,
                          int answerBalloon) {
    game.queueRandom({first, second});
    for (std::int64_t d : balloonDraws) game.engine().random().queue(d);
    game.queueRandom({answerBalloon});
}

template <class View>
class BalloonTest : public ScreenTest {
protected:
    // Opens the exercise on the question these draws make; the title screen's events are taken.
    void openWith(int first, int second, std::initializer_list<std::int64_t> balloonDraws, int answerBalloon) {
        game.takeEvents();
        queueQuestion(game, first, second, balloonDraws, answerBalloon);
        view = openCounted<View>();
        ASSERT_NE(view, nullptr);
    }
    // Takes a balloon off its rise and puts it somewhere to be touched.
    void place(int i, eng::Vec2 at) {
        view->balloonSprites[i]->stopAllActions();
        view->balloonSprites[i]->setPosition(at);
    }
    View* view = nullptr;
};
