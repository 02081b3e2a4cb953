// The memory board: the three boards and their slots, the deal (picture draws, arrangement rows,
// tags), turning, judging, the timings of each board, cards that must ignore a tap, several cards
// under one touch, completion and the fresh deal, the squeezed layer and the ways back.
#include "memory/playAreaMindGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Rect;
using eng::Vec2;

namespace {

// Picture numbers by index k = 1..26, as a deal's draws make them.
using Numbering = std::function<int(int k)>;
const Numbering kReversed = [](int k) { return 27 - k; };
const Numbering kSevens = [](int k) { return k * 7 % 26 + 1; };

// One deal's draws: a 32-bit draw per picture slot (number = draw mod 26 + 1), then the row.
void queueDeal(Game& game, const Numbering& numbers, int pattern) {
    for (int k = 1; k <= 26; ++k) game.engine().random().queue(numbers(k) - 1);
    game.engine().random().queue(pattern);
}

// What a slot shows: the picture set ('L' letters, 'A' animals) and the picture's number.
struct Face {
    char set = '?';
    int number = 0;
    friend bool operator==(const Face&, const Face&) = default;
};

Face faceOf(const eng::Sprite* back) {
    Face f;
    if (std::sscanf(back->file().c_str(), "img_abc_back_%d.png", &f.number) == 1) f.set = 'L';
    else if (std::sscanf(back->file().c_str(), "img_animal_back_%d.png", &f.number) == 1) f.set = 'A';
    return f;
}

// Per-board values in frames of 1/60 s after the frame in which a touch ends.
struct BoardCase {
    int mode;
    int lockFrames;    // input off after an accepted tap
    int coverFrames;   // a cover shrinks to 0
    int returnFrames;  // a wrong pair's covers are full again
};

void PrintTo(const BoardCase& c, std::ostream* os) { *os << "game_mode " << c.mode; }

const BoardCase kBoards[] = {
    {1, 30, 12, 42},
    {2, 30, 12, 42},
    {3, 48, 18, 30},
    {4, 48, 18, 30},
};

class MemoryBoard : public GameTest {
protected:
    // Opens the board of `mode` on a known deal; the events of the opening are kept in `opening`.
    void openBoard(int mode, int pattern = 1, const Numbering& numbers = kReversed) {
        game.takeEvents();  // the title screen's
        game_mode = mode;
        queueDeal(game, numbers, pattern);
        board = game.open<playAreaMindGame>();
        ASSERT_NE(board, nullptr);
        opening = game.takeEvents();
    }
    int cards() const { return board->cardCount(); }
    float full() const { return board->scalefactorx; }
    eng::Sprite* front(int s) const { return board->frontImages[s]; }
    eng::Sprite* back(int s) const { return board->backImages[s]; }
    bool available(int s) const { return front(s)->scaleX() == full(); }

    // The other slot with the same tag, and the first slot whose card does not pair with s.
    int partnerOf(int s) const {
        for (int t = 1; t <= cards(); ++t)
            if (t != s && front(t)->tag() == front(s)->tag()) return t;
        return 0;
    }
    int strangerOf(int s) const {
        for (int t = 1; t <= cards(); ++t)
            if (front(t)->tag() != front(s)->tag()) return t;
        return 0;
    }
    // The first slot after s whose card does not pair with s.
    int strangerAfter(int s) const {
        for (int t = s + 1; t <= cards(); ++t)
            if (front(t)->tag() != front(s)->tag()) return t;
        return 0;
    }
    void tapSlot(int s) { game.tapNode(front(s)); }
    // Taps the slot and runs on until input is back.
    void pick(int s, const BoardCase& c) {
        tapSlot(s);
        game.frames(c.lockFrames);
        ASSERT_TRUE(game.engine().inputEnabled());
    }
    // Lays the covers of `others` exactly over the cover of slot s, so one point hits them all.
    void stackOn(int s, std::initializer_list<int> others) {
        for (int t : others) front(t)->setPosition(front(s)->position());
    }

    playAreaMindGame* board = nullptr;
    std::vector<Event> opening;
};

// --- The boards -------------------------------------------------------------------------------

struct LayoutCase {
    int mode;
    std::vector<float> columns;
    float top, bottom;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << "game_mode " << c.mode; }

class BoardLayout : public MemoryBoard, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BoardLayout, BuildsTheSlotsOfItsGridFaceDown) {
    const LayoutCase c = GetParam();
    openBoard(c.mode);
    const int n = static_cast<int>(c.columns.size()) * 2;
    ASSERT_EQ(cards(), n);
    for (int s = 1; s <= n; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const int col = (s - 1) % (n / 2);
        // The 80 is added after scaling: the grid sits 80 points above its design rows.
        const Vec2 expected{c.columns[col] * board->scalefactorx,
                            (s <= n / 2 ? c.top : c.bottom) * board->scalefactory + 80};
        EXPECT_EQ(board->cardPositions[s], expected);
        ASSERT_NE(front(s), nullptr);
        ASSERT_NE(back(s), nullptr);
        EXPECT_EQ(front(s)->position(), expected);
        EXPECT_EQ(back(s)->position(), expected);
        EXPECT_EQ(front(s)->file(), "img_front.png");
        EXPECT_EQ(front(s)->localZOrder(), 5);
        EXPECT_EQ(back(s)->localZOrder(), 2);
        // Face-down: cover and picture both at full scale after the first deal.
        EXPECT_EQ(front(s)->scaleX(), board->scalefactorx);
        EXPECT_EQ(front(s)->scaleY(), board->scalefactory);
        EXPECT_EQ(back(s)->scaleX(), board->scalefactorx);
        EXPECT_EQ(back(s)->scaleY(), board->scalefactory);
        EXPECT_EQ(front(s)->numberOfRunningActions(), 0);
    }
    // One set of slot tables serves every board: the slots past this board's stay empty.
    for (int s = n + 1; s <= 12; ++s) {
        EXPECT_EQ(front(s), nullptr) << "slot " << s;
        EXPECT_EQ(back(s), nullptr) << "slot " << s;
    }
    int covers = 0;
    for (const auto& child : board->children())
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(child.get()); sprite && sprite->file() == "img_front.png")
            ++covers;
    EXPECT_EQ(covers, n);

    // With the bundled pictures no two cards of a board share a point, and the back button lies
    // on no card.
    for (int s = 1; s <= n; ++s) {
        for (int t = s + 1; t <= n; ++t)
            EXPECT_FALSE(front(s)->boundingBox().intersects(front(t)->boundingBox())) << s << " and " << t;
        EXPECT_FALSE(board->backButton->boundingBox().intersects(front(s)->boundingBox())) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardLayout,
                         ::testing::Values(LayoutCase{1, {330, 499, 660}, 421, 196},
                                           LayoutCase{2, {284, 435, 581, 729}, 456, 244},
                                           LayoutCase{3, {160, 312, 455, 604, 753, 900}, 446, 230},
                                           LayoutCase{4, {160, 312, 455, 604, 753, 900}, 446, 230}),
                         [](const auto& info) { return "game_mode_" + std::to_string(info.param.mode); });

TEST_F(MemoryBoard, OpensSqueezedWithTheFireworksStoppedAndAsksNothing) {
    openBoard(2);
    EXPECT_TRUE(game.engine().inputEnabled());
    // The whole board is drawn nine tenths as wide about the window centre; the background's
    // fixed 1.3 fills the window again.
    EXPECT_EQ(board->scaleX(), 0.9f);
    EXPECT_EQ(board->scaleY(), 1.0f);
    EXPECT_EQ(board->background->file(), "play_bg.png");
    EXPECT_EQ(board->background->position(), (Vec2{512, 384}));
    EXPECT_EQ(board->background->scaleX(), 1.3f);
    EXPECT_EQ(board->background->scaleY(), board->scalefactory);
    const Rect drawn = board->background->worldBox();
    EXPECT_LE(drawn.minX, 0);
    EXPECT_GE(drawn.maxX, 1024);

    ASSERT_NE(board->fireworksEffect, nullptr);
    EXPECT_EQ(board->fireworksEffect->file(), "fW_Yellow.plist");
    EXPECT_EQ(board->fireworksEffect->position(), (Vec2{512, 384}));
    EXPECT_EQ(board->fireworksEffect->localZOrder(), 1000);
    EXPECT_FALSE(board->fireworksEffect->isEmitting());
    game.wait(1.0);
    EXPECT_TRUE(board->fireworksEffect->particles().empty());

    EXPECT_EQ(board->backButton->file(), "Btn_back.png");
    EXPECT_EQ(board->backButton->position(), (Vec2{67, 646 + 60}));
    EXPECT_EQ(board->backButton->localZOrder(), 0);
    EXPECT_EQ(board->children().back().get(), board->backButton) << "added last";

    for (const Event& e : opening) {
        EXPECT_NE(e.kind, "host") << e.method;
        EXPECT_NE(e.kind, "sound") << e.name;
    }
}

TEST_F(MemoryBoard, AnyOtherGameModeBuildsNoCards) {
    openBoard(0);
    EXPECT_EQ(cards(), 0);
    EXPECT_EQ(front(1), nullptr);
    EXPECT_EQ(game.engine().random().queued(), 27u) << "no deal drew anything";
    game.tap(512, 384);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
}

// --- The deal ---------------------------------------------------------------------------------

struct DealCase {
    int mode;
    int pattern;
    const char* row;  // the cards of slots 1..N: letter (L) or animal (A) of pictureNumbers[k]
};

void PrintTo(const DealCase& c, std::ostream* os) { *os << "game_mode " << c.mode << " row " << c.pattern; }

class Arrangement : public MemoryBoard, public ::testing::WithParamInterface<DealCase> {};

// Every row of every board's table as dealt: the cards of the row, each picture index twice,
// equal letters on the 6-card board, a letter and its animal on the others, and each cover's tag
// is the picture beneath it.
TEST_P(Arrangement, EveryRowHoldsEachPictureOfItsPairsTwice) {
    const DealCase c = GetParam();
    openBoard(c.mode, c.pattern);
    EXPECT_EQ(board->layoutPattern, c.pattern);
    EXPECT_EQ(game.engine().random().queued(), 0u) << "26 picture draws, then the row";
    std::string shown;
    for (int s = 1; s <= cards(); ++s) {
        const Face f = faceOf(back(s));
        shown += (s > 1 ? " " : "") + std::string(1, f.set) + std::to_string(27 - f.number);
    }
    EXPECT_EQ(shown, c.row);
    const int pairs = cards() / 2;
    std::map<int, std::vector<Face>> byTag;
    for (int s = 1; s <= cards(); ++s) {
        const Face f = faceOf(back(s));
        ASSERT_NE(f.set, '?') << back(s)->file();
        EXPECT_EQ(front(s)->tag(), f.number) << "slot " << s;
        byTag[front(s)->tag()].push_back(f);
    }
    // Only the first P picture numbers are used, each by one pair.
    ASSERT_EQ(static_cast<int>(byTag.size()), pairs);
    for (int k = 1; k <= pairs; ++k) {
        const int number = kReversed(k);
        ASSERT_EQ(byTag.count(number), 1u) << "index " << k;
        const std::vector<Face>& twins = byTag[number];
        ASSERT_EQ(twins.size(), 2u) << "index " << k;
        if (c.mode == 1) {
            EXPECT_EQ(twins[0], (Face{'L', number}));
            EXPECT_EQ(twins[1], (Face{'L', number}));
        } else {
            EXPECT_NE(twins[0].set, twins[1].set) << "index " << k << ": never two letters";
        }
    }
}

std::vector<DealCase> allRows() {
    const char* six[] = {"L1 L3 L2 L2 L1 L3", "L3 L1 L2 L1 L2 L3", "L2 L3 L2 L3 L1 L1",
                         "L2 L1 L2 L3 L1 L3", "L3 L3 L2 L2 L1 L1", "L1 L2 L3 L3 L2 L1"};
    const char* eight[] = {"A1 L3 A4 A2 L1 L2 A3 L4", "A4 L3 A1 L2 A3 A2 L4 L1", "L1 A4 L3 A2 L4 A3 A1 L2",
                           "A3 A2 L4 A1 L1 A4 L3 L2", "A4 L3 A2 L1 A1 L2 A3 L4", "L4 L1 A3 A2 A1 A4 L2 L3"};
    const char* twelve[] = {"A1 L3 A4 A2 L6 A5 A3 L4 L1 L5 L2 A6", "A4 L3 L6 A2 A5 A1 A3 L4 L2 L5 A6 L1",
                            "L6 L2 A3 L5 L1 A4 L3 L4 A1 A5 A2 A6", "L4 L1 A6 A5 L2 A3 L3 A4 A1 L5 A2 L6"};
    std::vector<DealCase> rows;
    for (int p = 1; p <= 6; ++p) rows.push_back({1, p, six[p - 1]});
    for (int p = 1; p <= 6; ++p) rows.push_back({2, p, eight[p - 1]});
    for (int mode : {3, 4})
        for (int p = 1; p <= 4; ++p) rows.push_back({mode, p, twelve[p - 1]});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Tables, Arrangement, ::testing::ValuesIn(allRows()), [](const auto& info) {
    return "game_mode_" + std::to_string(info.param.mode) + "_row_" + std::to_string(info.param.pattern);
});

struct DrawCase {
    const char* name;
    std::vector<std::uint32_t> draws;  // four per pass
    std::vector<int> numbers;          // pictureNumbers[1..4] at the end
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class PictureDraws : public MemoryBoard, public ::testing::WithParamInterface<DrawCase> {};

// A draw is taken for every slot in every pass, kept only where the slot is still to be drawn;
// the later holder of a repeated value is cleared and drawn again; the earliest keeps its value.
TEST_P(PictureDraws, RedrawOnlyTheClearedSlots) {
    const DrawCase c = GetParam();
    openBoard(1);
    for (bool& taken : board->pictureTaken) taken = false;
    for (std::uint32_t d : c.draws) game.engine().random().queue(d);
    game.engine().random().queue(99);  // must be left for the next draw
    board->Rendome_number(4, 1);
    EXPECT_EQ(game.engine().random().queued(), 1u) << "every draw of every pass was taken, and no more";
    EXPECT_EQ(board->duplicateCount, 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(board->pictureNumbers[i], c.numbers[i - 1]) << "slot " << i;
        EXPECT_TRUE(board->pictureTaken[i]) << "slot " << i;
    }
    EXPECT_FALSE(board->pictureTaken[5]);
}

INSTANTIATE_TEST_SUITE_P(Passes, PictureDraws,
                         ::testing::Values(DrawCase{"distinct", {5, 3, 0, 25}, {6, 4, 1, 26}},
                                           // Numbers are taken mod 26: 31 and 5 are both 6.
                                           DrawCase{"one_repeat", {5, 31, 1, 2, 9, 9, 9, 9}, {6, 10, 2, 3}},
                                           // Slots 3 and 4 repeat slots 1 and 2, are drawn again onto slot 1's value,
                                           // and a third pass settles them; slot 1 keeps its number throughout.
                                           DrawCase{
                                               "redrawn_clash", {1, 2, 1, 2, 7, 7, 1, 1, 0, 0, 4, 5}, {2, 3, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The passes repeat in a loop: however many there are, the result and the draws are those of
// pass after pass.
TEST_F(MemoryBoard, ManyPassesOfRepeatsStillSettle) {
    openBoard(1);
    for (bool& taken : board->pictureTaken) taken = false;
    constexpr int kPasses = 20000;
    for (int p = 0; p < kPasses; ++p)
        for (int k = 1; k <= 26; ++k) game.engine().random().queue(0);  // all 1: slots 2..26 cleared
    for (int k = 1; k <= 26; ++k) game.engine().random().queue(k - 1);
    board->Rendome_number(26, 1);
    EXPECT_EQ(game.engine().random().queued(), 0u);
    for (int k = 1; k <= 26; ++k) EXPECT_EQ(board->pictureNumbers[k], k);
}

// --- Turning and judging ----------------------------------------------------------------------

class BoardTimings : public MemoryBoard, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardTimings, AnAcceptedTapTurnsTheCardAndLocksInput) {
    const BoardCase c = GetParam();
    openBoard(c.mode);
    const int s = cards() / 2 + 1;  // first slot of the bottom row
    tapSlot(s);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"button_click.mp3"}));
    EXPECT_FALSE(game.engine().inputEnabled());
    EXPECT_EQ(board->pickCount, 1);
    EXPECT_EQ(board->firstPick, s);
    EXPECT_EQ(front(s)->numberOfRunningActions(), 1);

    game.frames(c.coverFrames - 1);
    EXPECT_GT(front(s)->scaleX(), 0.0f);
    game.frames(1);
    EXPECT_EQ(front(s)->scaleX(), 0.0f);
    EXPECT_EQ(front(s)->scaleY(), 0.0f);
    EXPECT_EQ(back(s)->scaleX(), full());

    game.frames(c.lockFrames - c.coverFrames - 1);
    EXPECT_FALSE(game.engine().inputEnabled());
    game.frames(1);
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(board->pickCount, 1) << "the attempt waits for its second card";
}

TEST_P(BoardTimings, AWrongPairTurnsBackAndCanBeTurnedAgain) {
    const BoardCase c = GetParam();
    openBoard(c.mode);
    const int a = 1, b = strangerOf(1);
    pick(a, c);
    game.takeEvents();
    tapSlot(b);
    const std::vector<Event> events = game.takeEvents();
    ASSERT_EQ(sounds(events), strings({"button_click.mp3", "wrong_pair.mp3"}));
    EXPECT_EQ(events[0].t, events[1].t) << "the judging sound comes with the second click";
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_EQ(board->firstPick, a);
    EXPECT_EQ(board->secondPick, b);
    EXPECT_EQ(board->pairsFound, 0);

    // Both pictures stay up for half a second and shrink away in the next 0.2 s.
    game.frames(29);
    EXPECT_EQ(back(a)->scaleX(), full());
    EXPECT_EQ(back(b)->scaleX(), full());
    game.frames(12);
    EXPECT_GT(back(a)->scaleX(), 0.0f);
    game.frames(1);
    EXPECT_EQ(back(a)->scaleX(), 0.0f);
    EXPECT_EQ(back(b)->scaleY(), 0.0f);
    if (c.lockFrames > 42) game.frames(c.lockFrames - 42);
    ASSERT_TRUE(game.engine().inputEnabled());
    EXPECT_TRUE(available(a));
    EXPECT_TRUE(available(b));

    // Turned again, the picture grows back from nothing in 0.2 s.
    tapSlot(b);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"button_click.mp3"}));
    EXPECT_EQ(board->firstPick, b);
    game.frames(11);
    EXPECT_LT(back(b)->scaleX(), full());
    game.frames(1);
    EXPECT_EQ(back(b)->scaleX(), full());
    EXPECT_EQ(back(b)->scaleY(), board->scalefactory);
}

TEST_P(BoardTimings, TheCoversOfAWrongPairReturnOnTheirBoardsTime) {
    const BoardCase c = GetParam();
    openBoard(c.mode);
    const int a = 1, b = strangerOf(1);
    pick(a, c);
    tapSlot(b);
    game.frames(c.returnFrames - 1);
    EXPECT_LT(front(a)->scaleX(), full());
    EXPECT_LT(front(b)->scaleX(), full());
    game.frames(1);
    EXPECT_TRUE(available(a));
    EXPECT_TRUE(available(b));
    EXPECT_EQ(front(b)->scaleY(), board->scalefactory);
}

TEST_P(BoardTimings, APairVanishesForGood) {
    const BoardCase c = GetParam();
    openBoard(c.mode);
    const int a = 2, b = partnerOf(2);
    pick(a, c);
    game.takeEvents();
    tapSlot(b);
    const std::vector<Event> events = game.takeEvents();
    ASSERT_EQ(sounds(events), strings({"button_click.mp3", "correct_pair.mp3"}));
    EXPECT_EQ(events[0].t, events[1].t);
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_EQ(board->pairsFound, 1);
    game.frames(29);
    EXPECT_EQ(back(a)->scaleX(), full());
    game.frames(13);
    EXPECT_EQ(back(a)->scaleX(), 0.0f);
    EXPECT_EQ(back(b)->scaleX(), 0.0f);
    game.wait(3.0);
    EXPECT_EQ(front(a)->scaleX(), 0.0f) << "the covers stay away";
    EXPECT_EQ(front(b)->scaleX(), 0.0f);
    EXPECT_EQ(back(a)->scaleX(), 0.0f);
    EXPECT_EQ(board->pairsFound, 1);
}

// A whole board: after its last pair input returns, yet nothing on the board answers; the
// completion sound and the fireworks come at 1.0 s and a fresh deal of the same board at 1.5 s.
TEST_P(BoardTimings, ACompletedBoardIsCelebratedAndDealtAfresh) {
    const BoardCase c = GetParam();
    openBoard(c.mode);
    // One wrong attempt first, so that some pictures have been down and up again.
    pick(1, c);
    tapSlot(strangerOf(1));
    game.wait(1.0);
    std::vector<bool> done(cards() + 1, false);
    for (int s = 1; s <= cards(); ++s) {
        if (done[s]) continue;
        const int t = partnerOf(s);
        done[s] = done[t] = true;
        pick(s, c);
        tapSlot(t);
        if (std::count(done.begin() + 1, done.end(), false) == 0) break;
        game.frames(c.lockFrames);
    }
    EXPECT_EQ(board->pairsFound, 0) << "the last pair starts the count again";
    game.takeEvents();
    queueDeal(game, kSevens, 2);

    game.frames(c.lockFrames);
    ASSERT_TRUE(game.engine().inputEnabled());
    game.frames(60 - c.lockFrames - 1);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_FALSE(board->fireworksEffect->isEmitting());
    game.frames(1);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"level_complete.mp3"}));
    EXPECT_TRUE(board->fireworksEffect->isEmitting());

    for (int s = 1; s <= cards(); ++s) {
        EXPECT_FALSE(available(s)) << s;
        tapSlot(s);
    }
    EXPECT_TRUE(sounds(game.takeEvents()).empty()) << "no card can be tapped before the new deal";
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_FALSE(board->fireworksEffect->particles().empty());

    game.frames(90 - 60 - 2 * cards() - 1);
    EXPECT_EQ(front(1)->scaleX(), 0.0f) << "the deal is not due yet";
    game.frames(1);
    EXPECT_EQ(game.sceneName(), "playAreaMindGame") << "a completed board never leaves the screen";
    EXPECT_EQ(board->layoutPattern, 2);
    for (int s = 1; s <= cards(); ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_EQ(front(s)->scaleX(), board->scalefactorx);
        EXPECT_EQ(front(s)->scaleY(), board->scalefactory);
        EXPECT_EQ(back(s)->scaleX(), board->scalefactorx);
        EXPECT_EQ(back(s)->scaleY(), board->scalefactory);
        EXPECT_EQ(front(s)->tag(), faceOf(back(s)).number);
    }
    // The pictures are those of the new draws.
    std::vector<int> tags;
    for (int s = 1; s <= cards(); ++s) tags.push_back(front(s)->tag());
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    std::vector<int> expected;
    for (int k = 1; k <= cards() / 2; ++k) expected.push_back(kSevens(k));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tags, expected);

    tapSlot(1);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"button_click.mp3"}));
    EXPECT_EQ(board->pickCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardTimings, ::testing::ValuesIn(kBoards),
                         [](const auto& info) { return "game_mode_" + std::to_string(info.param.mode); });

// --- Taps that do nothing ---------------------------------------------------------------------

class IgnoredTap;

struct IgnoredCase {
    const char* name;
    // Brings the board to the state; returns the slot to tap.
    std::function<int(IgnoredTap&, Game&)> prepare;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class IgnoredTap : public MemoryBoard, public ::testing::WithParamInterface<IgnoredCase> {
public:
    using MemoryBoard::partnerOf;
    using MemoryBoard::pick;
    using MemoryBoard::strangerOf;
    using MemoryBoard::tapSlot;
};

TEST_P(IgnoredTap, MakesNoSoundNoLockAndNoCount) {
    openBoard(1);
    const int s = GetParam().prepare(*this, game);
    ASSERT_TRUE(game.engine().inputEnabled());
    const int picks = board->pickCount, found = board->pairsFound, first = board->firstPick;
    const int running = front(s)->numberOfRunningActions();
    game.takeEvents();
    tapSlot(s);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_TRUE(game.engine().inputEnabled());
    EXPECT_EQ(board->pickCount, picks);
    EXPECT_EQ(board->pairsFound, found);
    EXPECT_EQ(board->firstPick, first);
    EXPECT_EQ(front(s)->numberOfRunningActions(), running);
}

const BoardCase kSix = kBoards[0];

INSTANTIATE_TEST_SUITE_P(
    States, IgnoredTap,
    ::testing::Values(IgnoredCase{"turned",
                                  [](IgnoredTap& t, Game&) {
                                      t.pick(3, kSix);
                                      return 3;
                                  }},
                      IgnoredCase{"found",
                                  [](IgnoredTap& t, Game& game) {
                                      const int other = t.partnerOf(3);
                                      t.pick(3, kSix);
                                      t.pick(other, kSix);
                                      game.wait(1.0);
                                      return other;
                                  }},
                      // Input is back 0.5 s after a wrong pair, while its covers still grow until 0.7 s.
                      IgnoredCase{"growing_back",
                                  [](IgnoredTap& t, Game&) {
                                      const int other = t.strangerOf(3);
                                      t.pick(3, kSix);
                                      t.pick(other, kSix);
                                      return other;
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Cards and the back button act only on a lifted finger: a touch that is cancelled or still
// down does nothing.
TEST_F(MemoryBoard, ACancelledOrHeldTouchDoesNothing) {
    openBoard(1);
    const Vec2 card = front(1)->worldBox().center(), button = board->backButton->worldBox().center();
    game.down(card.x, card.y);
    game.cancel(card.x, card.y);
    game.down(button.x, button.y, 1);
    game.wait(0.6);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_TRUE(available(1));
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_EQ(game.sceneName(), "playAreaMindGame");
}

TEST_F(MemoryBoard, OnlyTheEndOfATouchCounts) {
    openBoard(2);
    const Vec2 from = front(1)->worldBox().center(), to = front(2)->worldBox().center();
    game.down(from.x, from.y);
    game.move(to.x, to.y);
    game.up(to.x, to.y);
    EXPECT_EQ(board->pickCount, 1);
    EXPECT_EQ(board->firstPick, 2);
    EXPECT_EQ(front(1)->numberOfRunningActions(), 0);
    EXPECT_EQ(front(2)->numberOfRunningActions(), 1);
    game.frames(1);
    EXPECT_TRUE(available(1));
    EXPECT_FALSE(available(2));
}

// --- Several cards under one touch ------------------------------------------------------------

struct StackCase {
    const char* name;
    bool pair;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class TwoUnderOneTouch : public MemoryBoard, public ::testing::WithParamInterface<StackCase> {};

TEST_P(TwoUnderOneTouch, TurnsBothInSlotOrderAndJudgesAtOnce) {
    openBoard(3);
    const int a = 2, b = GetParam().pair ? partnerOf(2) : strangerAfter(2);
    ASSERT_LT(a, b) << "the arrangement row puts the partner after slot 2";
    stackOn(a, {b});
    tapSlot(a);
    const std::vector<std::string> played = sounds(game.takeEvents());
    EXPECT_EQ(played, strings({"button_click.mp3", "button_click.mp3",
                               GetParam().pair ? "correct_pair.mp3" : "wrong_pair.mp3"}));
    EXPECT_EQ(board->firstPick, a);
    EXPECT_EQ(board->secondPick, b);
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_EQ(board->pairsFound, GetParam().pair ? 1 : 0);
    // One lock for the touch: the second request finds the first still pending.
    game.frames(47);
    EXPECT_FALSE(game.engine().inputEnabled());
    game.frames(1);
    EXPECT_TRUE(game.engine().inputEnabled());
}

INSTANTIATE_TEST_SUITE_P(Judged, TwoUnderOneTouch,
                         ::testing::Values(StackCase{"pair", true}, StackCase{"wrong_pair", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An attempt has room for two cards: a third card under the same touch stays face-down and
// untouched, and the attempt is judged on the two.
TEST_F(MemoryBoard, AThirdCardUnderOneTouchIsNotTurned) {
    openBoard(3);
    stackOn(4, {5, 9});
    tapSlot(4);
    EXPECT_EQ(sounds(game.takeEvents()).size(), 3u) << "two clicks and the judging sound";
    EXPECT_EQ(board->firstPick, 4);
    EXPECT_EQ(board->secondPick, 5);
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_TRUE(available(9));
    EXPECT_EQ(front(9)->numberOfRunningActions(), 0);
    EXPECT_EQ(back(9)->numberOfRunningActions(), 0);
    game.wait(1.0);
    EXPECT_TRUE(available(9));
    front(9)->setPosition(board->cardPositions[9]);
    tapSlot(9);
    EXPECT_EQ(sounds(game.takeEvents()), strings({"button_click.mp3"}));
    EXPECT_EQ(board->pickCount, 1);
    EXPECT_EQ(board->firstPick, 9);
}

TEST_F(MemoryBoard, TwoCardsUnderTheSecondTouchOfAnAttemptTurnOnlyOne) {
    openBoard(1);
    pick(1, kSix);
    stackOn(4, {6});
    game.takeEvents();
    tapSlot(4);
    const std::vector<std::string> played = sounds(game.takeEvents());
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "button_click.mp3");
    EXPECT_EQ(board->firstPick, 1);
    EXPECT_EQ(board->secondPick, 4);
    EXPECT_EQ(board->pickCount, 0) << "judged: the next attempt can start";
    EXPECT_TRUE(available(6));
    EXPECT_EQ(front(6)->numberOfRunningActions(), 0);
    game.wait(1.0);
    front(6)->setPosition(board->cardPositions[6]);
    tapSlot(6);
    EXPECT_EQ(board->pickCount, 1);
    EXPECT_EQ(board->firstPick, 6);
}

// --- The squeezed layer -----------------------------------------------------------------------

// Touches and boxes are both in the layer's coordinates, so what counts is where the card is
// drawn, nine tenths of its distance from the window centre.
TEST_F(MemoryBoard, TouchAreasFollowTheSqueezedDrawing) {
    openBoard(3);
    const Rect layerBox = front(1)->boundingBox(), drawn = front(1)->worldBox();
    EXPECT_NEAR(drawn.minX, 512 + 0.9f * (layerBox.minX - 512), 0.01f);
    EXPECT_NEAR(drawn.maxX, 512 + 0.9f * (layerBox.maxX - 512), 0.01f);
    EXPECT_EQ(drawn.minY, layerBox.minY);
    const float y = drawn.center().y;
    // Inside the unsqueezed box's numbers but left of the drawing: no card.
    const float outside = (layerBox.minX + drawn.minX) / 2;
    ASSERT_LT(layerBox.minX, outside);
    game.tap(outside, y);
    EXPECT_EQ(board->pickCount, 0);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    // On the drawing, beyond the unsqueezed box's numbers: the card.
    const float inside = (layerBox.maxX + drawn.maxX) / 2;
    ASSERT_GT(inside, layerBox.maxX);
    game.tap(inside, y);
    EXPECT_EQ(board->pickCount, 1);
    EXPECT_EQ(board->firstPick, 1);
}

// --- The ways back ----------------------------------------------------------------------------

struct WayBack {
    const char* name;
    bool button;
};

void PrintTo(const WayBack& c, std::ostream* os) { *os << c.name; }

class BoardWayBack : public MemoryBoard, public ::testing::WithParamInterface<WayBack> {
protected:
    void goBack() {
        if (GetParam().button) game.tapNode(board->backButton);
        else game.back();
    }
};

TEST_P(BoardWayBack, IgnoredWhileInputIsOffAndWorkingAfter) {
    openBoard(3);
    tapSlot(1);
    game.takeEvents();
    goBack();
    game.wait(0.6);
    std::vector<Event> events = game.takeEvents();
    EXPECT_TRUE(sounds(events).empty());
    for (const Event& e : events) EXPECT_NE(e.kind, "scene");
    ASSERT_EQ(game.sceneName(), "playAreaMindGame");
    EXPECT_EQ(board->backButton->numberOfRunningActions(), 0);

    game.wait(0.3);  // the 0.8 s lock of the 12-card board is over
    ASSERT_TRUE(game.engine().inputEnabled());
    goBack();
    if (GetParam().button) {
        EXPECT_EQ(board->backButton->numberOfRunningActions(), 1) << "the press";
        EXPECT_EQ(board->pickCount, 1) << "the back button lies on no card";
    }
    game.wait(0.5);
    events = game.takeEvents();
    EXPECT_EQ(game.sceneName(), "Level_screenMindGame");
    EXPECT_TRUE(game.engine().inputEnabled());
    std::vector<std::string> hosts, scenes;
    for (const Event& e : events) {
        if (e.kind == "host") hosts.push_back(e.method);
        if (e.kind == "scene") {
            scenes.push_back(e.name);
            EXPECT_TRUE(e.fade);
        }
    }
    EXPECT_EQ(scenes, strings({"Level_screenMindGame"}));
    // The new memory menu asks the host again (its settings panel caches first).
    EXPECT_EQ(hosts, strings({"cacheInterstitial", "showInterstitial"}));
    const std::vector<std::string> played = sounds(events);
    EXPECT_EQ(played, GetParam().button ? strings({"click.mp3"}) : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, BoardWayBack, ::testing::Values(WayBack{"button", true}, WayBack{"key", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Boards 3 and 4 ---------------------------------------------------------------------------

// Everything a player can see or hear, frame by frame, through one scripted game.
std::vector<std::string> playScript(int mode) {
    Game game;
    game.takeEvents();
    game_mode = mode;
    queueDeal(game, kReversed, 3);
    auto* board = game.open<playAreaMindGame>();
    std::vector<std::string> trace;
    auto record = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            game.frames(1);
            std::string line = game.engine().inputEnabled() ? "on" : "off";
            for (int s = 1; s <= board->cardCount(); ++s) {
                char cell[96];
                std::snprintf(cell, sizeof cell, " %d:%g,%g/%g,%g:%s", board->frontImages[s]->tag(),
                              board->frontImages[s]->scaleX(), board->frontImages[s]->scaleY(),
                              board->backImages[s]->scaleX(), board->backImages[s]->scaleY(),
                              board->backImages[s]->file().c_str());
                line += cell;
            }
            for (const Event& e : game.takeEvents())
                if (e.kind == "sound") line += " " + e.name;
            trace.push_back(line);
        }
    };
    auto tap = [&](int s) {
        game.tapNode(board->frontImages[s]);
        record(50);
    };
    auto partner = [&](int s) {
        for (int t = 1; t <= board->cardCount(); ++t)
            if (t != s && board->frontImages[t]->tag() == board->frontImages[s]->tag()) return t;
        return 0;
    };
    tap(1);
    tap(2);  // row 3 holds L6 and L2 in slots 1 and 2: a wrong pair
    std::vector<bool> done(13, false);
    for (int s = 1; s <= board->cardCount(); ++s) {
        if (done[s]) continue;
        done[s] = done[partner(s)] = true;
        tap(s);
        tap(partner(s));
    }
    queueDeal(game, kSevens, 1);
    record(120);
    return trace;
}

TEST(MemoryBoardModes, ThreeAndFourPlayTheSameBoard) {
    const std::vector<std::string> three = playScript(3), four = playScript(4);
    ASSERT_EQ(three.size(), four.size());
    for (std::size_t i = 0; i < three.size(); ++i) ASSERT_EQ(three[i], four[i]) << "frame " << i;
    EXPECT_NE(three.front(), three.back()) << "the script did play";
}

}  // namespace
