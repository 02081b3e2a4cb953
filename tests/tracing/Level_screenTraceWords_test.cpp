// The letter menu: its four pages, the dimmed paging buttons and their 0.4 s press, the letter
// that opens the play area half a second after the first touch, the end point of a touch, the
// back button and the back key.
#include "tracing/Level_screenTraceWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "tracing/playArea.h"

using eng::Event;
using eng::Vec2;

namespace {

// Where each letter stands on its page, on the design grid; index 0 unused.
constexpr Vec2 kPlaces[27] = {
    {},         {268, 492}, {423, 498}, {558, 497}, {719, 502}, {271, 292}, {424, 302}, {571, 303}, {727, 306},
    {261, 480}, {433, 483}, {610, 487}, {770, 487}, {277, 264}, {464, 270}, {609, 274}, {764, 284}, {248, 480},
    {432, 482}, {588, 483}, {743, 492}, {258, 270}, {430, 273}, {608, 280}, {781, 284}, {329, 431}, {572, 439},
};
constexpr Vec2 kAway{15000, 15000};

class LetterMenu : public GameTest {
protected:
    void SetUp() override {
        game.takeEvents();  // the title screen's
        menu = game.open<Level_screenTraceWords>();
        ASSERT_NE(menu, nullptr);
        opening = game.takeEvents();
    }
    Vec2 centre(const eng::Node* n) const { return n->worldBox().center(); }
    // A point on no letter and no button.
    Vec2 emptyPoint() const { return {512, 100}; }
    std::uint64_t frame() const { return game.engine().frameCount(); }
    // A tap whose finger goes down one frame before `upFrame` and lifts in it.
    void tapEndingIn(std::uint64_t upFrame, Vec2 p) {
        ASSERT_GE(upFrame, frame() + 2);
        game.frames(static_cast<int>(upFrame - 2 - frame()));
        game.down(p.x, p.y);
        game.up(p.x, p.y);
        ASSERT_EQ(frame(), upFrame);
    }
    void turnTo(int page) {
        for (int turns = 0; turns < 3 && menu->letterPage < page; ++turns) {
            game.tapNode(menu->nextButton);
            game.wait(0.5);
        }
    }
    // The letters placed on the screen, in order.
    std::vector<int> lettersShown() const {
        std::vector<int> shown;
        for (int i = 1; i <= 26; ++i)
            if (menu->letterLabels[i]->position() != kAway) shown.push_back(i);
        return shown;
    }

    Level_screenTraceWords* menu = nullptr;
    std::vector<Event> opening;
};

TEST_F(LetterMenu, OpensOnTheFirstPageAndAsksForAnInterstitial) {
    EXPECT_EQ(kinds(opening, "host"), strings({"showInterstitial"}));
    EXPECT_TRUE(kinds(opening, "sound").empty());
    EXPECT_TRUE(kinds(opening, "asset_error").empty()) << "the bundled pack has every file";
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(menu->letterPage, 0);

    EXPECT_EQ(menu->background->file(), "lvl_bgTrace.png");
    EXPECT_EQ(menu->background->position(), (Vec2{512, 384}));
    EXPECT_EQ(menu->background->localZOrder(), 0);

    for (int i = 1; i <= 26; ++i) {
        SCOPED_TRACE("letter " + std::to_string(i));
        const std::string text(1, static_cast<char>('A' + i - 1));
        EXPECT_EQ(menu->letterTexts[i], text);
        const eng::Label* label = menu->letterLabels[i];
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font(), "MarkerFelt.ttf");
        EXPECT_EQ(label->fontSize(), 180);
        EXPECT_EQ(label->localZOrder(), 2);
        EXPECT_EQ(label->scaleX(), menu->scalefactorx);
        EXPECT_EQ(label->scaleY(), menu->scalefactory);
        const Vec2 scaled{kPlaces[i].x * menu->scalefactorx, kPlaces[i].y * menu->scalefactory};
        EXPECT_EQ(menu->letterPositions[i], scaled);
        EXPECT_EQ(label->position(), i <= 8 ? menu->letterPositions[i] : kAway);
    }

    struct Button {
        const eng::Sprite* sprite;
        const char* file;
        Vec2 at;
        int opacity;
    } const buttons[] = {
        {menu->nextButton, "lvl_btn_next.png", {928, 427}, 255},
        {menu->prevButton, "lvl_btn_Previous.png", {102, 435}, 155},
        {menu->backButton, "Btn_back.png", {61, 704}, 255},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.file);
        EXPECT_EQ(b.sprite->file(), b.file);
        EXPECT_EQ(b.sprite->position(), (Vec2{b.at.x * menu->scalefactorx, b.at.y * menu->scalefactory}));
        EXPECT_EQ(b.sprite->opacity(), b.opacity);
        EXPECT_EQ(b.sprite->localZOrder(), 0);
        EXPECT_EQ(b.sprite->scaleX(), menu->scalefactorx);
    }
}

// With the bundled pictures and font, no two touch areas of a page meet, so a tap on one letter
// or button reaches nothing else.
TEST_F(LetterMenu, NoTwoTouchAreasOfAPageMeet) {
    for (int page = 0; page <= 3; ++page) {
        turnTo(page);
        std::vector<const eng::Node*> areas = {menu->nextButton, menu->prevButton, menu->backButton};
        for (int i : lettersShown()) areas.push_back(menu->letterLabels[i]);
        for (std::size_t a = 0; a < areas.size(); ++a)
            for (std::size_t b = a + 1; b < areas.size(); ++b)
                EXPECT_FALSE(areas[a]->boundingBox().intersects(areas[b]->boundingBox()))
                    << "page " << page << ": areas " << a << " and " << b;
    }
}

TEST_F(LetterMenu, PagingShowsEightLettersAPageAndDimsTheButtonAtEachEnd) {
    struct Page {
        int page, first, last, next, prev;
    } const pages[] = {{1, 9, 16, 255, 255},  {2, 17, 24, 255, 255}, {3, 25, 26, 155, 255},
                       {2, 17, 24, 255, 255}, {1, 9, 16, 255, 255},  {0, 1, 8, 255, 155}};
    for (const Page& p : pages) {
        SCOPED_TRACE("to page " + std::to_string(p.page));
        game.tapNode(p.page > menu->letterPage ? menu->nextButton : menu->prevButton);
        EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3"}));
        EXPECT_EQ(menu->letterPage, p.page);
        EXPECT_EQ(menu->nextButton->opacity(), p.next);
        EXPECT_EQ(menu->prevButton->opacity(), p.prev);
        std::vector<int> expected;
        for (int i = p.first; i <= p.last; ++i) expected.push_back(i);
        EXPECT_EQ(lettersShown(), expected);
        for (int i : expected) EXPECT_EQ(menu->letterLabels[i]->position(), menu->letterPositions[i]);
        game.wait(0.5);
    }
}

TEST_F(LetterMenu, AnyOtherPageNumberChangesNothing) {
    for (int page : {-1, 4, 27}) {
        menu->letterPage = page;
        menu->abc_word_changeOnNextPrev();
        EXPECT_EQ(lettersShown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << page;
        EXPECT_EQ(menu->nextButton->opacity(), 255);
        EXPECT_EQ(menu->prevButton->opacity(), 155);
    }
}

TEST_F(LetterMenu, ADimmedButtonDoesNothing) {
    game.tapNode(menu->prevButton);
    EXPECT_EQ(menu->letterPage, 0);
    EXPECT_EQ(menu->prevButton->numberOfRunningActions(), 0);
    EXPECT_TRUE(game.takeEvents().empty());

    turnTo(3);
    game.takeEvents();
    game.tapNode(menu->nextButton);
    EXPECT_EQ(menu->letterPage, 3);
    EXPECT_EQ(menu->nextButton->numberOfRunningActions(), 0);
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_EQ(lettersShown(), (std::vector<int>{25, 26}));
}

// The press runs 0.4 s (24 frames from the one after the tap); until the frame in which it ends
// the button counts as busy, so quick taps turn at most one page per 0.4 s.
TEST_F(LetterMenu, AButtonIsDeafWhileItsPressRuns) {
    struct Case {
        int secondTapFrame;  // frames after the first tap
        int pageAfter;
    } const cases[] = {{2, 1}, {12, 1}, {24, 1}, {25, 2}, {60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("second tap " + std::to_string(c.secondTapFrame) + " frames later");
        menu = game.open<Level_screenTraceWords>();
        ASSERT_NE(menu, nullptr);
        game.tapNode(menu->nextButton);
        const std::uint64_t first = frame();
        ASSERT_EQ(menu->letterPage, 1);
        tapEndingIn(first + c.secondTapFrame, centre(menu->nextButton));
        EXPECT_EQ(menu->letterPage, c.pageAfter);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("previous, second tap " + std::to_string(c.secondTapFrame) + " frames later");
        menu = game.open<Level_screenTraceWords>();
        ASSERT_NE(menu, nullptr);
        turnTo(3);
        game.tapNode(menu->prevButton);
        const std::uint64_t first = frame();
        ASSERT_EQ(menu->letterPage, 2);
        tapEndingIn(first + c.secondTapFrame, centre(menu->prevButton));
        EXPECT_EQ(menu->letterPage, 3 - c.pageAfter);
    }
}

// The next button grows back to full size and then shrinks to nine tenths, where it stays; the
// previous button shrinks first and comes back to full size.
TEST_F(LetterMenu, PressAnimationsOfThePagingButtons) {
    const float fullX = menu->scalefactorx, fullY = menu->scalefactory;
    const float smallX = static_cast<float>(0.9 * menu->scalefactorx);
    const float smallY = static_cast<float>(0.9 * menu->scalefactory);
    game.tapNode(menu->nextButton);
    game.wait(0.5);
    EXPECT_EQ(menu->nextButton->scaleX(), smallX) << "nine tenths after its first press";
    EXPECT_EQ(menu->nextButton->scaleY(), smallY);

    struct Step {
        int frame;
        bool full;
    };
    const auto follow = [&](const eng::Sprite* button, std::initializer_list<Step> steps) {
        const std::uint64_t pressed = frame();
        for (const Step& s : steps) {
            game.frames(static_cast<int>(pressed + s.frame - frame()));
            SCOPED_TRACE("frame " + std::to_string(s.frame));
            EXPECT_FLOAT_EQ(button->scaleX(), s.full ? fullX : smallX);
            EXPECT_FLOAT_EQ(button->scaleY(), s.full ? fullY : smallY);
        }
        EXPECT_EQ(button->numberOfRunningActions(), 0);
    };
    game.tapNode(menu->nextButton);  // from nine tenths: up to full, then back down
    follow(menu->nextButton, {{12, true}, {24, false}, {90, false}});
    EXPECT_EQ(menu->nextButton->scaleX(), smallX);
    game.tapNode(menu->prevButton);
    follow(menu->prevButton, {{12, false}, {24, true}, {90, true}});
    EXPECT_EQ(menu->prevButton->scaleX(), fullX);
    EXPECT_EQ(menu->prevButton->scaleY(), fullY);
    EXPECT_EQ(menu->letterPage, 1);
}

struct LetterCase {
    int page, letter;
};

class LetterChoice : public LetterMenu, public ::testing::WithParamInterface<LetterCase> {};

// A letter is written at once, pressed, and opens its picture half a second later with input on
// meanwhile; the new menu after the play area starts again on the first page.
TEST_P(LetterChoice, OpensThePlayAreaOnItsPictureHalfASecondLater) {
    const LetterCase c = GetParam();
    turnTo(c.page);
    game.takeEvents();
    game.tapNode(menu->letterLabels[c.letter]);
    const std::uint64_t tapped = frame();
    EXPECT_EQ(whichABC_Choose, c.letter);
    EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3"}));
    EXPECT_TRUE(game.engine().inputEnabled());

    const float full = menu->scalefactorx, small = static_cast<float>(0.9 * menu->scalefactorx);
    game.frames(12);
    EXPECT_FLOAT_EQ(menu->letterLabels[c.letter]->scaleX(), small);
    game.frames(12);
    EXPECT_EQ(menu->letterLabels[c.letter]->scaleX(), full);

    // The call falls due 30 frames after the tap; the replacement takes effect in the next frame.
    game.frames(static_cast<int>(tapped + 30 - frame()));
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(game.sceneName(), "Level_screenTraceWords");
    game.frames(1);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "scene"), strings({"playArea"}));
    for (const Event& e : events) EXPECT_TRUE(e.kind != "scene" || e.fade);
    auto* area = game.screen<playArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->letterPicture->file(), "PA_abc_" + std::to_string(c.letter) + ".jpg");

    game.wait(0.5);
    game.back();
    game.wait(0.6);
    menu = game.screen<Level_screenTraceWords>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->letterPage, 0);
    EXPECT_EQ(kinds(game.takeEvents(), "host"), strings({"showInterstitial"}));
    EXPECT_EQ(whichABC_Choose, c.letter);
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterChoice,
                         ::testing::Values(LetterCase{0, 1}, LetterCase{0, 8}, LetterCase{1, 9}, LetterCase{1, 16},
                                           LetterCase{2, 17}, LetterCase{2, 23}, LetterCase{3, 25}, LetterCase{3, 26}),
                         [](const auto& info) {
                             return std::string(1, static_cast<char>('A' + info.param.letter - 1));
                         });

// The second letter overwrites the first, but the pending call keeps its time: the play area
// opens half a second after the first touch, on the later letter.
TEST_F(LetterMenu, TwoLettersWithinHalfASecond) {
    struct Case {
        int first, second, gap;
    } const cases[] = {{1, 6, 18}, {6, 1, 29}, {3, 3, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        menu = game.open<Level_screenTraceWords>();
        ASSERT_NE(menu, nullptr);
        game.takeEvents();
        game.tapNode(menu->letterLabels[c.first]);
        const std::uint64_t tapped = frame();
        tapEndingIn(tapped + c.gap, centre(menu->letterLabels[c.second]));
        EXPECT_EQ(whichABC_Choose, c.second);
        game.frames(static_cast<int>(tapped + 30 - frame()));
        EXPECT_EQ(game.sceneName(), "Level_screenTraceWords");
        game.frames(1);
        ASSERT_EQ(game.sceneName(), "playArea");
        game.wait(1.0);
        const std::vector<Event> events = game.takeEvents();
        EXPECT_EQ(kinds(events, "sound"), strings({"click.mp3", "click.mp3"}));
        EXPECT_EQ(kinds(events, "scene"), strings({"playArea"})) << "one play area opens";
        EXPECT_EQ(game.screen<playArea>()->letterPicture->file(), "PA_abc_" + std::to_string(c.second) + ".jpg");
    }
}

// Letters of other pages wait far away: on page 1 a tap where A stands on page 0 reaches I.
TEST_F(LetterMenu, LettersOffThePageCannotBeTouched) {
    const Vec2 a = centre(menu->letterLabels[1]);
    turnTo(1);
    ASSERT_FALSE(menu->letterLabels[1]->boundingBox().contains(a));
    ASSERT_TRUE(menu->letterLabels[9]->boundingBox().contains(a));
    game.tap(a.x, a.y);
    EXPECT_EQ(whichABC_Choose, 9);
}

TEST_F(LetterMenu, OnlyTheEndPointOfATouchCounts) {
    constexpr int kEmpty = 0, kNext = -1, kBack = -2;  // or a letter 1..26
    struct Case {
        const char* name;
        int from, to;
        int letter, page;
    } const cases[] = {
        {"letter to nowhere", 1, kEmpty, 0, 0},   {"nowhere to letter", kEmpty, 2, 2, 0},
        {"next to letter", kNext, 3, 3, 0},       {"letter to next", 4, kNext, 0, 1},
        {"back to nowhere", kBack, kEmpty, 0, 0},
    };
    const auto place = [&](int where) {
        if (where == kEmpty) return emptyPoint();
        if (where == kNext) return centre(menu->nextButton);
        if (where == kBack) return centre(menu->backButton);
        return centre(menu->letterLabels[where]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu = game.open<Level_screenTraceWords>();
        ASSERT_NE(menu, nullptr);
        whichABC_Choose = 0;
        const Vec2 from = place(c.from), to = place(c.to);
        game.down(from.x, from.y);
        game.move((from.x + to.x) / 2, (from.y + to.y) / 2);
        game.move(to.x, to.y);
        game.up(to.x, to.y);
        EXPECT_EQ(whichABC_Choose, c.letter);
        EXPECT_EQ(menu->letterPage, c.page);
        EXPECT_TRUE(game.engine().inputEnabled());
        game.wait(1.1);  // the call, then the whole fade
        EXPECT_EQ(game.sceneName(), c.letter ? "playArea" : "Level_screenTraceWords");
    }
}

// The bundled buttons and letters are apart; here they are stacked to show that of next,
// previous and back only the first that applies is handled, and every letter under the point is.
TEST_F(LetterMenu, OneButtonPerTouchButEveryLetterUnderIt) {
    menu->letterPage = 1;
    menu->abc_word_changeOnNextPrev();
    const Vec2 at = menu->nextButton->position();
    menu->prevButton->setPosition(at);
    menu->backButton->setPosition(at);
    game.tap(at.x, at.y);
    EXPECT_EQ(menu->letterPage, 2) << "next, not previous";
    EXPECT_EQ(menu->prevButton->numberOfRunningActions(), 0);
    EXPECT_EQ(menu->backButton->numberOfRunningActions(), 0);
    EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3"}));

    // While next is busy, previous is the first that applies.
    game.frames(2);
    game.tap(at.x, at.y);
    EXPECT_EQ(menu->letterPage, 1);
    EXPECT_EQ(menu->prevButton->numberOfRunningActions(), 1);
    EXPECT_EQ(menu->backButton->numberOfRunningActions(), 0);
    game.frames(1);
    EXPECT_TRUE(kinds(game.takeEvents(), "scene").empty()) << "the back button was not handled";

    const Vec2 empty = emptyPoint();
    menu->letterLabels[12]->setPosition(empty);
    menu->letterLabels[10]->setPosition(empty);
    game.tap(empty.x, empty.y);
    EXPECT_EQ(whichABC_Choose, 12) << "both letters handled in order, the later one stays";
    EXPECT_EQ(menu->letterLabels[10]->numberOfRunningActions(), 1);
    EXPECT_EQ(menu->letterLabels[12]->numberOfRunningActions(), 1);
    EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3", "click.mp3"}));
    game.wait(1.1);
    EXPECT_EQ(kinds(game.takeEvents(), "scene"), strings({"playArea"})) << "one pending call";
}

TEST_F(LetterMenu, ACancelledTouchDoesNothing) {
    for (const eng::Node* n :
         {static_cast<const eng::Node*>(menu->letterLabels[1]), static_cast<const eng::Node*>(menu->nextButton),
          static_cast<const eng::Node*>(menu->backButton)}) {
        const Vec2 p = centre(n);
        game.down(p.x, p.y);
        game.cancel(p.x, p.y);
    }
    game.wait(0.6);
    EXPECT_TRUE(game.takeEvents().empty());
    EXPECT_EQ(whichABC_Choose, 0);
    EXPECT_EQ(menu->letterPage, 0);
    EXPECT_EQ(game.sceneName(), "Level_screenTraceWords");
}

TEST_F(LetterMenu, BackButtonTurnsInputOffAndFadesToTheActivityMenu) {
    game.tapNode(menu->backButton);
    const std::uint64_t tapped = frame();
    EXPECT_EQ(kinds(game.takeEvents(), "sound"), strings({"click.mp3"}));
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    EXPECT_FALSE(game.engine().inputEnabled());
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    // The old menu runs on under the fade: its press grows to full size, then shrinks.
    game.frames(static_cast<int>(tapped + 12 - frame()));
    EXPECT_FLOAT_EQ(menu->backButton->scaleX(), menu->scalefactorx);
    game.frames(12);
    EXPECT_EQ(menu->backButton->scaleX(), static_cast<float>(0.9 * menu->scalefactorx));
    game.wait(0.5);
    EXPECT_FALSE(game.engine().isFading());
    EXPECT_TRUE(game.engine().inputEnabled());
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(kinds(events, "scene"), strings({"All_LevelScreen"}));
    EXPECT_EQ(whichABC_Choose, 0);
}

TEST_F(LetterMenu, BackKeyFadesToTheActivityMenu) {
    game.key(eng::Key::Other);
    EXPECT_TRUE(game.takeEvents().empty());
    game.back();
    EXPECT_TRUE(sounds(game.takeEvents()).empty()) << "the back key plays nothing";
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    game.wait(0.5);
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
}

}  // namespace
