// The spelling play area: the two word lists, the boxes and scatter places of each word length,
// the shuffle and its log lines, letters judged by their exact characters, the placed mark, the
// completed word and the next one, prev / next at the ends of the lists, and the ways back.
#include "spelling/PlayAreaSpelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"

using eng::Event;
using eng::Vec2;

namespace {

// Plays the spelling board with scripted touches and scripted random draws and checks each stage
// of a word: letters in their boxes, the shuffle, the flight to the scatter places, the drops and
// the completed word. The word comes from the globals whichCategory and whichWord, which must be
// set before the screen opens. The fixture does that, queues draws that give a known scatter and,
// unless told otherwise, waits until the letters rest. Its drop helpers pick a letter where it
// stands at that moment, so a letter sent home needs time to land before it is dropped again.
const char* const kLists[3][26] = {
    {},
    {"",     "Cow",  "Bear", "Crow", "Deer", "Dove", "Fish", "Five", "Four", "Goat", "Hen",
     "Meat", "Lion", "Milk", "Nine", "One",  "Owl",  "Pig",  "Six",  "Ten",  "Two"},
    {"",       "Apple",   "Banana", "Bread",  "chick",  "Donkey", "Eight",  "Hippo", "Horse",
     "Juice",  "Monkey",  "Monkey", "Panda",  "Parrot", "Three",  "Potato", "Puppy", "Puree",
     "Rabbit", "Raccoon", "Rhino",  "Toucan", "Seven",  "Sheep",  "Three",  "Tiger"},
};
// Words are numbered from 1 up to these lengths. Entry 0 of a list is an empty string, but the
// entries after word 20 of the first list, and all of list 0, are null pointers, so no std::string
// may be built from them.
constexpr int kLength[3] = {0, 20, 25};

// Scatter flight 0.5 s after opening, 0.8 s long.
constexpr double kSettled = 1.4;

// Looks at the board's direct children and keeps their order, which lets the completed word test
// index the sparkles first and the fireworks last. The pointers are borrowed and end with the
// board.
std::vector<const eng::ParticleSystem*> particles(const PlayAreaSpelling& s) {
    std::vector<const eng::ParticleSystem*> out;
    for (const auto& child : s.children())
        if (auto* p = dynamic_cast<const eng::ParticleSystem*>(child.get())) out.push_back(p);
    return out;
}

// The last sound of a take, or nothing when none was played.
std::string lastSound(const std::vector<std::string>& played) { return played.empty() ? "" : played.back(); }

// The board pointer belongs to the last openWord. Opening another word or stepping to a neighbour
// replaces the screen, after which the current board has to be asked of the game.
class SpellingBoard : public GameTest {
protected:
    // Opens word `word` of list `category`. The queued draws send letter k to scatter place k, so
    // a test knows where each letter rests.
    PlayAreaSpelling* openWord(int category, int word, bool settle = true) {
        // The globals come first because the screen reads its word from them while it opens.
        whichCategory = category;
        whichWord = word;
        const int n = static_cast<int>(std::string(kLists[category][word]).size());
        // A draw d sends a letter to place d % n + 1, so the draws 0 to n - 1 give letter k place
        // k. They all differ, so a single pass settles the shuffle. The loop starts from k = 0 for
        // that reason, although letters are numbered from 1.
        for (int k = 0; k < n; ++k) game.queueRandom({k});
        board = game.open<PlayAreaSpelling>();
        EXPECT_NE(board, nullptr);
        // With settle false the call returns while the letters still stand in their boxes, before
        // the scatter half a second later.
        if (settle) game.wait(kSettled);
        game.takeEvents();
        return board;
    }
    // Picks letter k where it rests and lifts it with its centre on `to`: the letter floats
    // 80 above the finger.
    void dropLetter(int k, Vec2 to) {
        // The 80 below holds only while this flag is set. Without it the letter floats 40 above
        // the finger and would be lifted 40 too low.
        ASSERT_TRUE(isIphone5) << "the launch sets the device flag";
        const Vec2 from = centre(board->letterLabels[k]);
        game.down(from.x, from.y);
        // For box 2 of "Cow" at (506, 79) the finger goes to (506, -1), and the letter's centre
        // comes to rest on the box. The finger may therefore end below the bottom edge.
        game.move(to.x, to.y - 80);
        game.up(to.x, to.y - 80);
    }
    void dropOnBox(int k, int box) { dropLetter(k, board->letterBoxes[box]->position()); }
    // Puts each letter into the box of its own number, so repeated letters need no special care.
    // The last drop completes the word and starts the celebration, after which the board is busy.
    void spellWholeWord() {
        for (int k = 1; k <= board->wordLength(); ++k) dropOnBox(k, k);
    }
    PlayAreaSpelling* board = nullptr;
};

// Opens all 45 words without waiting for the scatter, as everything checked here is set up by the
// opening itself.
TEST_F(SpellingBoard, EveryEntryShowsItsWordAndPicture) {
    for (int category = 1; category <= 2; ++category)
        for (int word = 1; word <= kLength[category]; ++word) {
            const std::string expected = kLists[category][word];
            SCOPED_TRACE(expected + " at " + std::to_string(category) + "/" + std::to_string(word));
            openWord(category, word, false);
            EXPECT_EQ(board->wordList[word], expected);
            // The words lie between two empty entries: index 0 and the one after the last word, 21
            // or 26.
            EXPECT_TRUE(board->wordList[0].empty());
            EXPECT_TRUE(board->wordList[kLength[category] + 1].empty());
            EXPECT_EQ(board->letterText, expected);
            EXPECT_EQ(board->slotText, expected);
            EXPECT_EQ(board->wordPicture->file(), expected + ".png");
            EXPECT_FALSE(board->wordPicture->isPlaceholder());
            const int n = static_cast<int>(expected.size());
            EXPECT_EQ(board->wordLength(), n);
            EXPECT_EQ(n <= 4, category == 1) << "short words in the first list, long ones in the second";
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(board->letterLabels[k]->text(), std::string(1, expected[k - 1]));
                EXPECT_EQ(board->slotLabels[k]->text(), std::string(1, expected[k - 1]));
            }
            // The first box after the word is null. For the seven letters of "Raccoon" this reads
            // index 8, so the array must reach one past the longest word.
            EXPECT_EQ(board->letterBoxes[n + 1], nullptr);
            EXPECT_EQ(board->prevButton->opacity(), word == 1 ? 150 : 255);
            EXPECT_EQ(board->nextButton->opacity(), word == kLength[category] ? 150 : 255);
        }
}

// Both arrays are numbered from 1 like the board's own, hence the empty first element. Scatter
// places are numbered by place and not by letter; the shuffle decides which letter goes to which.
struct LengthCase {
    int category, word;
    Vec2 boxes[PlayAreaSpelling::kMaxLetters + 1], scatter[PlayAreaSpelling::kMaxLetters + 1];
};

// One word for each length from three to seven: Cow, Bear, Apple, Banana and Raccoon. The box and
// scatter places depend on the length, so the other words need no rows of their own.
const LengthCase kLengthCases[] = {
    {1, 1, {{}, {330, 77}, {506, 79}, {673, 82}}, {{}, {247, 155}, {722, 250}, {283, 305}}},
    {1, 2, {{}, {296, 76}, {455, 78}, {608, 80}, {761, 83}}, {{}, {236, 300}, {145, 155}, {763, 187}, {901, 94}}},
    {2,
     1,
     {{}, {222, 75}, {377, 78}, {526, 78}, {676, 76}, {827, 79}},
     {{}, {198, 292}, {915, 163}, {825, 302}, {123, 137}, {861, 444}}},
    {2,
     2,
     {{}, {144, 79}, {301, 78}, {453, 79}, {605, 79}, {751, 78}, {902, 82}},
     {{}, {200, 249}, {924, 376}, {806, 281}, {952, 97}, {136, 378}, {55, 292}}},
    {2,
     19,
     {{}, {90, 78}, {229, 80}, {369, 79}, {509, 78}, {650, 80}, {791, 79}, {932, 81}},
     {{}, {212, 236}, {916, 352}, {790, 262}, {150, 330}, {930, 220}, {58, 226}, {236, 462}}},
};

// Until the scatter the word stands in order in its boxes, each letter over an invisible copy
// of itself in the other font name.
TEST_F(SpellingBoard, BoxesAndLettersOfEachWordLength) {
    for (const LengthCase& c : kLengthCases) {
        SCOPED_TRACE(kLists[c.category][c.word]);
        openWord(c.category, c.word, false);
        for (int k = 1; k <= board->wordLength(); ++k) {
            SCOPED_TRACE(k);
            const eng::Sprite* box = board->letterBoxes[k];
            const eng::Label* letter = board->letterLabels[k];
            const eng::Label* slot = board->slotLabels[k];
            EXPECT_EQ(box->position(), c.boxes[k]);
            EXPECT_EQ(box->file(), "PlayArea_AlphabetBox.png");
            EXPECT_EQ(box->localZOrder(), 0);
            EXPECT_EQ(board->scatterPositions[k], c.scatter[k]);
            EXPECT_EQ(letter->position(), c.boxes[k]);
            EXPECT_EQ(slot->position(), c.boxes[k]);
            EXPECT_EQ(letter->font(), "BradBunR.ttf");
            // The space at the end of the name is part of the expected value. It tells the slot's
            // font from the letter's, and trimming it here would make the check fail.
            EXPECT_EQ(slot->font(), "BradBunR.ttf ");
            for (const eng::Label* label : {letter, slot}) {
                EXPECT_EQ(label->fontSize(), 80);
                EXPECT_EQ(label->color(), (eng::Color{0, 90, 156, 255}));
                EXPECT_EQ(label->localZOrder(), 10);
                EXPECT_EQ(label->scaleX(), 1);
            }
            EXPECT_TRUE(letter->isVisible());
            EXPECT_FALSE(slot->isVisible());
            EXPECT_EQ(letter->opacity(), 255);
            EXPECT_EQ(slot->boundingBox(), letter->boundingBox()) << "the drop area is the letter's own size";
        }
        EXPECT_EQ(board->wordPicture->position(), (Vec2{490, 416}));
        EXPECT_EQ(board->learnTitle->position(), (Vec2{707, 595}));
        EXPECT_EQ(board->backButton->position(), (Vec2{59, 611}));
        EXPECT_EQ(board->prevButton->position(), (Vec2{99, 450}));
        EXPECT_EQ(board->nextButton->position(), (Vec2{948, 450}));
    }
}

TEST_F(SpellingBoard, HorizontalInsetMovesTheButtonsOutwards) {
    // Set before the opening, since the buttons are placed then. An inset of 10 moves the back
    // button by 10, from 59 to 49, and prev and next by one and a half times as much: 99 to 84 and
    // 948 to 963.
    i5_Width = 10;
    openWord(1, 3, false);
    EXPECT_EQ(board->backButton->position(), (Vec2{49, 611}));
    EXPECT_EQ(board->prevButton->position(), (Vec2{84, 450}));
    EXPECT_EQ(board->nextButton->position(), (Vec2{963, 450}));
}

// The draws are listed pass after pass, n to a pass, in the order the letters take them. The order
// has an unused 0 in front so that its index is the letter's number.
struct ShuffleCase {
    int category, word;
    std::vector<std::int64_t> draws;
    std::vector<int> order;  // [1..n]
    std::vector<std::string> lines;
};

class Shuffle : public SpellingBoard, public ::testing::WithParamInterface<ShuffleCase> {};

// A number is drawn for every letter on every pass, kept letters discarding theirs; a letter that
// collides with an earlier one is cleared, and a cleared letter takes part with the value 0.
TEST_P(Shuffle, DrawsAndPassesAsLogged) {
    const ShuffleCase& c = GetParam();
    // Opens the screen by hand, because openWord would queue its own draws ahead of the ones under
    // test.
    whichCategory = c.category;
    whichWord = c.word;
    for (std::int64_t d : c.draws) game.queueRandom({d});
    board = game.open<PlayAreaSpelling>();
    ASSERT_NE(board, nullptr);
    game.takeEvents();
    // The two waits, 0.45 s and then 0.1 s, close in on the scatter at 0.5 s from both sides.
    game.wait(0.45);
    EXPECT_TRUE(logTexts(game.takeEvents(), "PlayAreaSpelling").empty())
        << "the letters stay in their boxes for half a second";
    game.wait(0.1);
    EXPECT_EQ(logTexts(game.takeEvents(), "PlayAreaSpelling"), c.lines);
    // An empty queue proves the count of draws as well as their use: two passes over the three
    // letters of "Cow" must take six, including those that kept letters throw away.
    EXPECT_EQ(game.engine().random().queued(), 0u) << "every queued draw was taken";
    const int n = board->wordLength();
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(board->shuffleOrder[k], c.order[k]) << k;
        // The order holds place numbers. A home is the scatter place with that number, and a
        // refused letter flies back to it later.
        EXPECT_EQ(board->homePositions[k], board->scatterPositions[c.order[k]]) << k;
        EXPECT_EQ(board->letterLabels[k]->numberOfRunningActions(), 1) << "the flight of letter " << k;
    }
    game.wait(0.8);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(board->letterLabels[k]->position(), board->homePositions[k]) << k;
        // The flight ends after two full turns, and the angle is left at 720 and not brought back
        // to 0.
        EXPECT_EQ(board->letterLabels[k]->rotation(), 720) << k;
        EXPECT_EQ(board->letterLabels[k]->numberOfRunningActions(), 0) << k;
    }
}

// Draw d stands for place d % n + 1. In the six-letter case the first pass clears letters 2 and 5.
// On the second, letter 2 draws 1 and takes place 2, which letter 4 had kept until then; the later
// letter gives way, so letter 4 is cleared. On the third it draws 3 and gets place 4. A letter
// kept in one pass can thus still lose its place in the next.
INSTANTIATE_TEST_SUITE_P(
    Passes, Shuffle,
    ::testing::Values(
        // One pass: the draws already differ (0xFFFFFFFF and 0xFFFFFFFE taken unsigned).
        ShuffleCase{2,
                    1,
                    {0xFFFFFFFF, 0xFFFFFFFE, 2, 1, 3},
                    {0, 1, 5, 3, 2, 4},
                    {"Counter:0", "Final Count[1]:1", "Final Count[2]:5", "Final Count[3]:3", "Final Count[4]:2",
                     "Final Count[5]:4"}},
        // Letter 2 collides with letter 1 and is drawn again on a second pass.
        ShuffleCase{1,
                    1,
                    {0, 0, 1, 7, 2, 9},
                    {0, 1, 3, 2},
                    {"Counter:1", "Counter:0", "Final Count[1]:1", "Final Count[2]:3", "Final Count[3]:2"}},
        // Letter 3 meets letter 1 and then the cleared letter 2: three collisions in one pass.
        ShuffleCase{
            1,
            2,
            {0, 0, 0, 3, 5, 1, 2, 9},
            {0, 1, 2, 3, 4},
            {"Counter:3", "Counter:0", "Final Count[1]:1", "Final Count[2]:2", "Final Count[3]:3", "Final Count[4]:4"}},
        // Three passes over a six-letter word.
        ShuffleCase{2,
                    2,
                    {5, 5, 0, 1, 1, 2, 0, 1, 0, 0, 4, 0, 0, 0, 0, 3, 0, 0},
                    {0, 6, 2, 1, 4, 5, 3},
                    {"Counter:2", "Counter:1", "Counter:0", "Final Count[1]:6", "Final Count[2]:2", "Final Count[3]:1",
                     "Final Count[4]:4", "Final Count[5]:5", "Final Count[6]:3"}}));

// Over many seeds the scatter is a permutation, the first letter keeps its first draw, the last
// pass logs no collision and each earlier pass logs some, and the final lines name the order.
TEST_F(SpellingBoard, ShuffleIsAlwaysAPermutation) {
    // One word for each length from three to six, each tried with all 250 seeds.
    const int words[][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    for (std::uint32_t seed = 1; seed <= 250; ++seed)
        for (const auto& w : words) {
            SCOPED_TRACE(std::string(kLists[w[0]][w[1]]) + " seed " + std::to_string(seed));
            whichCategory = w[0];
            whichWord = w[1];
            game.engine().random().seed(seed);
            // A second generator with the same seed foretells the first draw. This works only
            // while nothing else draws from the engine's generator between the seeding and the
            // shuffle.
            eng::Random same;
            same.seed(seed);
            const std::uint32_t firstDraw = same.randomU32();
            board = game.open<PlayAreaSpelling>();
            ASSERT_NE(board, nullptr);
            game.takeEvents();
            game.wait(0.55);
            const std::vector<std::string> lines = logTexts(game.takeEvents(), "PlayAreaSpelling");
            const int n = board->wordLength();

            // Skips the unused index 0, so order[k - 1] belongs to letter k from here on.
            std::vector<int> order(board->shuffleOrder + 1, board->shuffleOrder + n + 1);
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            // Sorted, the places must read 1 to n, which rules out a repeated place, a missing one
            // and a 0 left by a cleared letter.
            for (int k = 1; k <= n; ++k) ASSERT_EQ(sorted[k - 1], k);
            // Letter 1 has no earlier letter to collide with, so its first draw stands however
            // many passes follow.
            EXPECT_EQ(order[0], static_cast<int>(firstDraw % static_cast<std::uint32_t>(n)) + 1);

            // At least one counter line and n final lines. The check is fatal because the
            // subtraction below is unsigned and would wrap round on a shorter list.
            ASSERT_GE(lines.size(), static_cast<std::size_t>(n + 1));
            const std::size_t passes = lines.size() - n;
            // Every counter line but the last must report a collision, since a pass without one
            // ends the shuffle. Writing i + 1 < passes avoids subtracting from an unsigned number.
            for (std::size_t i = 0; i + 1 < passes; ++i) {
                EXPECT_EQ(lines[i].rfind("Counter:", 0), 0u);
                EXPECT_NE(lines[i], "Counter:0");
            }
            EXPECT_EQ(lines[passes - 1], "Counter:0");
            for (int k = 1; k <= n; ++k) {
                char line[32];
                std::snprintf(line, sizeof line, "Final Count[%d]:%d", k, order[k - 1]);
                EXPECT_EQ(lines[passes + k - 1], line);
            }
        }
}

TEST_F(SpellingBoard, LetterDroppedOnItsBoxIsPlaced) {
    openWord(1, 2);  // "Bear"
    const Vec2 box = board->letterBoxes[3]->position();
    dropOnBox(3, 3);
    const eng::Label* letter = board->letterLabels[3];
    EXPECT_EQ(sounds(game.takeEvents()), (std::vector<std::string>{"category_selection_1.mp3", "right.mp3"}));
    // 250 in place of 255 is the mark of a placed letter; the tests below read it as the sign that
    // a drop was accepted.
    EXPECT_EQ(letter->opacity(), 250);
    EXPECT_EQ(letter->position(), box);
    // The product is worked out in double and then narrowed, so the expected value needs the same
    // cast to compare equal with the stored float.
    EXPECT_EQ(letter->scaleX(), static_cast<float>(1.3 * board->scalefactorx)) << "grown, to shrink back";
    EXPECT_EQ(letter->scaleY(), static_cast<float>(1.3 * board->scalefactory));
    EXPECT_EQ(letter->numberOfRunningActions(), 1);
    // The slot of a filled box is scaled to 0, while a refused drop leaves every slot at 1, as the
    // wrong drops below check.
    EXPECT_EQ(board->slotLabels[3]->scaleX(), 0);
    EXPECT_EQ(board->slotLabels[3]->scaleY(), 0);
    EXPECT_EQ(board->placedCount, 1);
    EXPECT_FALSE(board->isDragging);
    const auto sparkles = particles(*board);
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->file(), "decorateParticle.plist");
    // The sparkle sits 30 below the centre of the box: box 3 of "Bear" is at (608, 80), so it
    // appears at (608, 50).
    EXPECT_EQ(sparkles[0]->position(), (Vec2{box.x, box.y - 30}));
    EXPECT_EQ(sparkles[0]->localZOrder(), 10);
    EXPECT_EQ(sparkles[0]->scaleX(), 1);
    EXPECT_EQ(sparkles[0]->scaleY(), 1);
    game.wait(0.25);
    EXPECT_EQ(letter->scaleX(), board->scalefactorx);
    EXPECT_EQ(letter->scaleY(), board->scalefactory);
    EXPECT_EQ(letter->position(), box) << "a placed letter stays in its box";
}

// Letter and box are both numbered from 1 by their place in the word, so in "Puppy" 3 and 4 are
// the two small p.
struct FitCase {
    int letter, box;
    bool fits;
};

class Puppy : public SpellingBoard, public ::testing::WithParamInterface<FitCase> {};

// Case counts: the capital P fits only box 1, the small p only boxes 3 and 4.
TEST_P(Puppy, LetterFitsOnlyBoxesOfItsExactCharacter) {
    const FitCase c = GetParam();
    openWord(2, 16);
    ASSERT_EQ(board->letterText, "Puppy");
    dropOnBox(c.letter, c.box);
    const std::vector<std::string> played = sounds(game.takeEvents());
    // One sound for picking the letter and one for the verdict. The size is checked fatally
    // because the second is read by index.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1], c.fits ? "right.mp3" : "wrong.mp3");
    EXPECT_EQ(board->letterLabels[c.letter]->opacity(), c.fits ? 250 : 255);
    EXPECT_EQ(board->placedCount, c.fits ? 1 : 0);
    // Longer than the flight home, so that a refused letter has landed; an accepted one must not
    // have moved in that time.
    game.wait(0.9);
    EXPECT_EQ(board->letterLabels[c.letter]->position(),
              c.fits ? board->letterBoxes[c.box]->position() : board->homePositions[c.letter]);
}

// The pairs 3 to 4 and 4 to 3 show that equal characters may change places, while 1 to 3 and 3 to
// 1 fail on case alone. The rest try different letters and plain right answers.
INSTANTIATE_TEST_SUITE_P(Boxes, Puppy,
                         ::testing::Values(FitCase{1, 1, true}, FitCase{1, 3, false}, FitCase{1, 4, false},
                                           FitCase{3, 1, false}, FitCase{4, 1, false}, FitCase{3, 3, true},
                                           FitCase{3, 4, true}, FitCase{4, 3, true}, FitCase{4, 4, true},
                                           FitCase{2, 3, false}, FitCase{5, 2, false}, FitCase{5, 5, true}));

// A letter that occurs twice fits either of its boxes; a box already filled takes no second
// letter, so the other copy must go to the box still free.
TEST_F(SpellingBoard, RepeatedLetterFillsEachOfItsBoxesOnce) {
    openWord(2, 1);  // "Apple": the p of letters 2 and 3
    // The second p goes into the first p's box, which leaves box 3 as the one place for letter 2.
    dropOnBox(3, 2);
    EXPECT_EQ(board->letterLabels[3]->opacity(), 250);
    EXPECT_EQ(board->letterLabels[3]->position(), board->letterBoxes[2]->position());
    game.takeEvents();

    dropOnBox(2, 2);
    EXPECT_EQ(lastSound(sounds(game.takeEvents())), "wrong.mp3") << "box 2 is full";
    EXPECT_EQ(board->letterLabels[2]->opacity(), 255);
    EXPECT_EQ(board->placedCount, 1);
    // Lets the refused letter land, so that the next drop picks it at rest and not in the middle
    // of its flight.
    game.wait(0.9);

    dropOnBox(2, 3);
    EXPECT_EQ(lastSound(sounds(game.takeEvents())), "right.mp3");
    EXPECT_EQ(board->letterLabels[2]->position(), board->letterBoxes[3]->position());
    EXPECT_EQ(board->placedCount, 2);
}

// The seven letters of "Raccoon", its two c and two o each in the other's box, in reverse order:
// every letter is taken, and the seventh completes the word.
TEST_F(SpellingBoard, SevenLetterWordIsSpeltWithItsPairsInEitherBox) {
    openWord(2, 19);
    ASSERT_EQ(board->letterText, "Raccoon");
    // Letters 3 and 4, the two c, change boxes, and so do 5 and 6, the two o. Index 0 is unused.
    const int boxOf[8] = {0, 1, 2, 4, 3, 6, 5, 7};
    for (int k = 7; k >= 1; --k) {
        SCOPED_TRACE(k);
        dropOnBox(k, boxOf[k]);
        EXPECT_EQ(board->letterLabels[k]->opacity(), 250);
        EXPECT_EQ(board->letterLabels[k]->position(), board->letterBoxes[boxOf[k]]->position());
    }
    const std::vector<std::string> played = sounds(game.takeEvents());
    EXPECT_EQ(std::count(played.begin(), played.end(), "right.mp3"), 7);
    EXPECT_EQ(lastSound(played), "level_complete.mp3");
    EXPECT_EQ(board->placedCount, 7);
    EXPECT_EQ(particles(*board).size(), 8u) << "a sparkle per letter and the fireworks";
}

// A letter wide enough to cover both of its boxes goes to the first free one in word order.
TEST_F(SpellingBoard, WideDropTakesTheFirstFreeBoxInWordOrder) {
    openWord(2, 14);  // "Three": the e of letters 4 and 5
    ASSERT_EQ(board->letterText, "Three");
    // For a five-letter word boxes 4 and 5 are at (676, 76) and (827, 79), so the midpoint is
    // (751.5, 77.5).
    const Vec2 between = (board->letterBoxes[4]->position() + board->letterBoxes[5]->position()) * 0.5f;
    // Letter 5 is dropped first and must take box 4, the earlier free one and not the box of its
    // own number. Letter 4 then finds box 4 filled and goes on to box 5.
    for (int k : {5, 4}) {
        const Vec2 from = centre(board->letterLabels[k]);
        game.down(from.x, from.y);
        game.move(between.x, between.y - 80);
        // Enlarged after the pick, so the wider area does not affect which letter is picked.
        board->letterLabels[k]->setScale(4);
        // In the second round slot 4 has already been scaled to 0, and the overlap must still
        // hold. Overlap alone therefore cannot be what keeps a letter out of a filled box.
        ASSERT_TRUE(board->letterLabels[k]->boundingBox().intersects(board->slotLabels[4]->boundingBox()));
        ASSERT_TRUE(board->letterLabels[k]->boundingBox().intersects(board->slotLabels[5]->boundingBox()));
        game.up(between.x, between.y - 80);
    }
    EXPECT_EQ(board->letterLabels[5]->position(), board->letterBoxes[4]->position());
    EXPECT_EQ(board->letterLabels[4]->position(), board->letterBoxes[5]->position());
    EXPECT_EQ(board->placedCount, 2);
}

// The target is a function and not a point, because two of the cases need box positions that exist
// only once the board is open. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct WrongCase {
    const char* what;
    int letter;
    Vec2 (*target)(const PlayAreaSpelling&);
};

class WrongDrop : public SpellingBoard, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongDrop, LetterFliesHomeWithTheWrongSound) {
    const WrongCase c = GetParam();
    openWord(1, 2);  // "Bear"
    dropLetter(c.letter, c.target(*board));
    EXPECT_EQ(sounds(game.takeEvents()), (std::vector<std::string>{"category_selection_1.mp3", "wrong.mp3"}));
    const eng::Label* letter = board->letterLabels[c.letter];
    EXPECT_FALSE(board->isDragging);
    EXPECT_EQ(letter->opacity(), 255);
    EXPECT_EQ(letter->numberOfRunningActions(), 1) << "the flight home";
    EXPECT_EQ(board->placedCount, 0);
    EXPECT_TRUE(particles(*board).empty());
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(board->slotLabels[p]->scaleX(), 1) << p;
    game.wait(0.85);
    EXPECT_EQ(letter->position(), board->homePositions[c.letter]);
    // The letter already stood at 720 after the scatter. The flight home ends at the same angle
    // and does not add two more turns to it.
    EXPECT_EQ(letter->rotation(), 720);
}

INSTANTIATE_TEST_SUITE_P(Drops, WrongDrop,
                         ::testing::Values(WrongCase{"AwayFromEveryBox", 1,
                                                     [](const PlayAreaSpelling&) {
                                                         return Vec2{512, 240};
                                                     }},
                                           WrongCase{
                                               "OnABoxOfAnotherLetter", 1,
                                               [](const PlayAreaSpelling& s) { return s.letterBoxes[2]->position(); }},
                                           WrongCase{"NextToItsBox", 4,
                                                     [](const PlayAreaSpelling& s) {
                                                         // Box 4 of "Bear" is at (761, 83), so the letter is
                                                         // let go at (761, 183), too far above to count as a
                                                         // drop on the box.
                                                         return s.letterBoxes[4]->position() + Vec2{0, 100};
                                                     }}),
                         [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.what); });

// A tap is judged like any drop: the letter is picked and, away from its box, sent home.
TEST_F(SpellingBoard, TapWithoutMoveIsJudgedAsADrop) {
    // Letter 2 rests at scatter place 2, far from its box, so lifting the finger on the spot is a
    // wrong drop.
    openWord(1, 1);  // "Cow"
    game.tapNode(board->letterLabels[2]);
    EXPECT_EQ(sounds(game.takeEvents()), (std::vector<std::string>{"category_selection_1.mp3", "wrong.mp3"}));
    EXPECT_EQ(board->letterLabels[2]->numberOfRunningActions(), 1);
    game.wait(0.85);
    EXPECT_EQ(board->letterLabels[2]->position(), board->homePositions[2]);
}

// Where two free letters lie on each other, the first in word order is the one picked.
TEST_F(SpellingBoard, OverlappingLettersPickTheFirstInWordOrder) {
    openWord(1, 2);  // "Bear"
    board->letterLabels[3]->setPosition(board->letterLabels[1]->position());
    const Vec2 p = centre(board->letterLabels[1]);
    // Makes sure that the point lies in both letters; otherwise the choice between them would not
    // be tested.
    ASSERT_TRUE(board->letterLabels[3]->boundingBox().contains(p));
    game.down(p.x, p.y);
    EXPECT_EQ(board->selectedLetter, 1);
    EXPECT_EQ(sounds(game.takeEvents()), std::vector<std::string>{"category_selection_1.mp3"});
    game.up(p.x, p.y);
}

TEST_F(SpellingBoard, CancelledTouchDropsLikeALiftedFinger) {
    openWord(1, 1);
    const Vec2 from = centre(board->letterLabels[1]), box = board->letterBoxes[1]->position();
    game.down(from.x, from.y);
    // The cancel comes at the place where a lift would be a right drop, so a cancel that merely
    // let go of the letter would leave the opacity at 255 and fail.
    game.move(box.x, box.y - 80);
    game.cancel(box.x, box.y - 80);
    EXPECT_EQ(lastSound(sounds(game.takeEvents())), "right.mp3");
    EXPECT_EQ(board->letterLabels[1]->opacity(), 250);
}

TEST_F(SpellingBoard, DraggedLetterFloatsAboveTheFinger) {
    struct Case {
        bool iphone5;
        float lift;
    };
    for (const Case c : {Case{true, 80}, Case{false, 40}}) {
        SCOPED_TRACE(c.iphone5);
        openWord(1, 3);
        // Changed after the board has opened and still effective, so the flag is read during the
        // drag and not stored at the opening.
        isIphone5 = c.iphone5;
        const Vec2 from = centre(board->letterLabels[2]);
        game.down(from.x, from.y);
        EXPECT_TRUE(board->isDragging);
        EXPECT_EQ(board->selectedLetter, 2);
        game.move(500, 300);
        EXPECT_EQ(board->letterLabels[2]->position(), (Vec2{500, 300 + c.lift}));
        // The second move shows that the letter is set from the finger's present place; a shift
        // added on each move would drift away from it.
        game.move(620, 200);
        EXPECT_EQ(board->letterLabels[2]->position(), (Vec2{620, 200 + c.lift}));
        game.up(620, 200);
    }
}

// The finger goes down on the box, where the placed letter now lies. The move that follows must
// leave the letter there, since a second pick could take it out while the count still included it.
TEST_F(SpellingBoard, PlacedLetterCannotBePicked) {
    openWord(1, 2);
    dropOnBox(1, 1);
    game.takeEvents();
    const Vec2 box = board->letterBoxes[1]->position();
    game.down(box.x, box.y);
    EXPECT_FALSE(board->isDragging);
    game.move(600, 300);
    game.up(600, 300);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_EQ(board->letterLabels[1]->position(), box);
    EXPECT_EQ(board->placedCount, 1);
}

TEST_F(SpellingBoard, LiftWithoutAPickedLetterDoesNothing) {
    openWord(1, 2);
    game.tap(512, 240);
    // The drag starts on empty ground and ends over box 2. Neither the move nor the lift may touch
    // a letter that was not picked at the start.
    game.drag(700, 300, board->letterBoxes[2]->x(), board->letterBoxes[2]->y());
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(board->letterLabels[k]->position(), board->homePositions[k]);
}

// A letter tapped in its box before the scatter is placed there, and the scatter leaves it in
// place: a placed letter can never be picked again, so it must not be carried away.
TEST_F(SpellingBoard, LetterPlacedBeforeTheScatterStaysInItsBox) {
    openWord(1, 1, false);
    game.tapNode(board->letterLabels[2]);
    EXPECT_EQ(lastSound(sounds(game.takeEvents())), "right.mp3");
    game.wait(kSettled);
    EXPECT_EQ(board->letterLabels[2]->position(), board->letterBoxes[2]->position());
    // A placed letter still takes part in the shuffle, so it keeps a scatter place to itself and
    // the other letters cannot be sent there.
    EXPECT_EQ(board->homePositions[2], board->scatterPositions[2]) << "its home is still set";
    dropOnBox(1, 1);
    dropOnBox(3, 3);
    EXPECT_EQ(board->placedCount, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(board->letterLabels[k]->position(), board->letterBoxes[k]->position());
}

// A letter picked in its box just as the scatter starts is dropped there while its flight runs;
// the flight ends at once and the letter stands upright in its box.
TEST_F(SpellingBoard, LetterCaughtAtTheStartOfItsFlightStaysInItsBox) {
    openWord(1, 1, false);
    const Vec2 p = centre(board->letterLabels[1]);
    game.down(p.x, p.y);
    // Steps frame by frame to the first frame of the flight, where a fixed wait could miss it. The
    // limit of 60 frames, one second, ends the loop if the scatter does not come, and the next
    // line then fails.
    for (int f = 0; f < 60 && board->letterLabels[1]->numberOfRunningActions() == 0; ++f) game.frames(1);
    ASSERT_EQ(board->letterLabels[1]->numberOfRunningActions(), 1) << "the scatter has started";
    // Lifted where it went down, without a move, so the letter has not been raised above the
    // finger and is still over its box.
    game.up(p.x, p.y);
    ASSERT_EQ(board->letterLabels[1]->opacity(), 250);
    // Longer than the whole flight of 0.8 s, so a flight left running would have carried the
    // letter to its scatter place by now.
    game.wait(1.0);
    EXPECT_EQ(board->letterLabels[1]->position(), board->letterBoxes[1]->position());
    EXPECT_EQ(board->letterLabels[1]->rotation(), 720);
    EXPECT_EQ(board->letterLabels[1]->scaleX(), 1);
}

struct EndsCase {
    int category, word;
    bool prevWorks, nextWorks;
};

class ListEnds : public SpellingBoard, public ::testing::WithParamInterface<EndsCase> {};

// At the ends of a list the button is dimmed and a touch on it does nothing.
TEST_P(ListEnds, DimmedButtonsDoNothing) {
    const EndsCase c = GetParam();
    struct Button {
        // A pointer to member, because each round opens a new board and the button has to be
        // looked up on that one.
        eng::Sprite* PlayAreaSpelling::*node;
        bool works;
        int step;
    };
    for (const Button b : {Button{&PlayAreaSpelling::prevButton, c.prevWorks, -1},
                           Button{&PlayAreaSpelling::nextButton, c.nextWorks, +1}}) {
        openWord(c.category, c.word);
        eng::Sprite* button = board->*b.node;
        EXPECT_EQ(button->opacity(), b.works ? 255 : 150);
        const Vec2 p = centre(button);
        game.down(p.x, p.y);
        // Checked before the replacement takes effect and releases this board.
        EXPECT_EQ(button->numberOfRunningActions(), b.works ? 1 : 0) << "the press animation";
        game.up(p.x, p.y);
        const std::vector<Event> events = game.takeEvents();
        // The number changes with the touch itself, and at a dimmed button it must stay, or the
        // word would run past the end of its list.
        EXPECT_EQ(whichWord, c.word + (b.works ? b.step : 0));
        EXPECT_EQ(sounds(events), b.works ? std::vector<std::string>{"click.mp3"} : std::vector<std::string>{});
        EXPECT_EQ(scenes(events).size(), b.works ? 1u : 0u);
    }
}

// Word 20 appears in both lists: it is the last of the first list but not of the second, so the
// limit for next has to follow the category.
INSTANTIATE_TEST_SUITE_P(Entries, ListEnds,
                         ::testing::Values(EndsCase{1, 1, false, true}, EndsCase{1, 20, true, false},
                                           EndsCase{2, 1, false, true}, EndsCase{2, 20, true, true},
                                           EndsCase{2, 25, true, false}, EndsCase{1, 11, true, true}));

struct StepCase {
    int category, word;
    bool next;
    const char* shows;
};

class StepWord : public SpellingBoard, public ::testing::WithParamInterface<StepCase> {};

// Prev and next reload the play area at once, without a fade, on the neighbouring entry.
TEST_P(StepWord, ReloadsWithoutAFadeOnTheNeighbouringEntry) {
    const StepCase c = GetParam();
    openWord(c.category, c.word);
    // The tap replaces the screen, so everything after it goes through the game and not through
    // the board pointer.
    game.tapNode(c.next ? board->nextButton : board->prevButton);
    game.frames(1);
    const std::vector<Event> events = game.takeEvents();
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "PlayAreaSpelling");
    EXPECT_FALSE(changes[0].fade);
    // Entries 10 and 11 of the second list are both "Monkey", so the text alone could not show
    // that the step was made; the number does.
    EXPECT_EQ(whichWord, c.word + (c.next ? 1 : -1));
    EXPECT_EQ(whichCategory, c.category);
    auto* now = game.screen<PlayAreaSpelling>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->letterText, c.shows);
    EXPECT_EQ(now->placedCount, 0);
    EXPECT_TRUE(game.engine().inputEnabled());
}

// The rows include steps onto both "Three" entries, onto the first and last word of the short
// list, and onto "chick", which keeps its small first letter.
INSTANTIATE_TEST_SUITE_P(Entries, StepWord,
                         ::testing::Values(StepCase{2, 10, true, "Monkey"}, StepCase{2, 12, false, "Monkey"},
                                           StepCase{2, 13, true, "Three"}, StepCase{2, 23, true, "Three"},
                                           StepCase{1, 2, false, "Cow"}, StepCase{1, 19, true, "Two"},
                                           StepCase{2, 3, true, "chick"}, StepCase{2, 18, true, "Raccoon"}));

TEST_F(SpellingBoard, CompletedWordCelebratesAndOpensTheNextHalfASecondLater) {
    openWord(1, 1);  // "Cow"
    PlayAreaSpelling* old = board;
    spellWholeWord();
    const std::vector<std::string> played = sounds(game.takeEvents());
    ASSERT_GE(played.size(), 2u);
    // The last letter gets its own verdict first and the fanfare after it, so completing a word
    // does not swallow the usual sound.
    EXPECT_EQ(played[played.size() - 2], "right.mp3");
    EXPECT_EQ(played.back(), "level_complete.mp3");
    EXPECT_EQ(board->placedCount, 3);
    // A running action on the background is the sign of a busy board, which the tests below also
    // use to tell when prev works again.
    EXPECT_EQ(board->background->numberOfRunningActions(), 1) << "the board is busy";
    const auto effects = particles(*board);
    ASSERT_EQ(effects.size(), 4u) << "a sparkle per letter and the fireworks";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(effects[k]->file(), "decorateParticle.plist");
    EXPECT_EQ(effects[3]->file(), "endLevelFireworks.plist");
    // 30 below the word's picture at (490, 416), the same distance as between a sparkle and its
    // box.
    EXPECT_EQ(effects[3]->position(), (Vec2{490, 386}));
    EXPECT_EQ(effects[3]->localZOrder(), 10);
    EXPECT_EQ(effects[3]->scaleX(), 1);

    // 0.45 s and then 0.1 s more close in on the half second. The word number must stay at 1 until
    // then and change together with the screen.
    game.wait(0.45);
    EXPECT_EQ(game.screen<PlayAreaSpelling>(), old);
    EXPECT_EQ(whichWord, 1);
    game.wait(0.1);
    const auto changes = scenes(game.takeEvents());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].fade);
    EXPECT_EQ(whichWord, 2);
    ASSERT_NE(game.screen<PlayAreaSpelling>(), nullptr);
    EXPECT_EQ(game.screen<PlayAreaSpelling>()->letterText, "Bear");
}

struct LastCase {
    int category, word;
};

class LastWord : public SpellingBoard, public ::testing::WithParamInterface<LastCase> {};

// The last word of a list stays on screen once spelt; its board is busy for 10 s, during which
// prev does nothing, and then prev works again.
TEST_P(LastWord, StaysOnScreenAndPrevWorksAgainAfterTenSeconds) {
    const LastCase c = GetParam();
    openWord(c.category, c.word);
    PlayAreaSpelling* last = board;
    spellWholeWord();
    EXPECT_EQ(lastSound(sounds(game.takeEvents())), "level_complete.mp3");
    // Twice the half second after which any other word would have been replaced.
    game.wait(1.0);
    EXPECT_EQ(game.screen<PlayAreaSpelling>(), last);
    EXPECT_EQ(whichWord, c.word);
    EXPECT_TRUE(scenes(game.takeEvents()).empty());

    // With the second above this makes 9.5 s, just inside the busy time. The 0.6 s further down
    // takes it past 10 s.
    game.wait(8.5);
    game.tapNode(board->prevButton);
    game.frames(1);
    // The whole take is empty, not just its sounds, so a refused tap leaves no scene change or log
    // line either.
    EXPECT_TRUE(game.takeEvents().empty()) << "busy: no click, no scene";
    EXPECT_EQ(whichWord, c.word);

    game.wait(0.6);
    EXPECT_EQ(board->background->numberOfRunningActions(), 0);
    game.tapNode(board->prevButton);
    game.frames(1);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(scenes(events).size(), 1u);
    EXPECT_EQ(whichWord, c.word - 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, LastWord, ::testing::Values(LastCase{1, 20}, LastCase{2, 25}));

// While the board is busy the ways back still work.
TEST_F(SpellingBoard, BackWorksWhileTheBoardIsBusy) {
    struct Case {
        const char* what;
        bool key;
    };
    for (const Case c : {Case{"button", false}, Case{"key", true}}) {
        SCOPED_TRACE(c.what);
        // The last word of the list is needed here: after any other, the next board would open by
        // itself within half a second and end the busy state.
        openWord(1, 20);
        spellWholeWord();
        game.wait(2.0);
        // Fatal, because the case means nothing if the board is no longer busy when the way back
        // is tried.
        ASSERT_EQ(board->background->numberOfRunningActions(), 1);
        game.takeEvents();
        if (c.key) game.back();
        else game.tapNode(board->backButton);
        game.wait(0.6);
        const std::vector<Event> events = game.takeEvents();
        // The button clicks and the key is silent, though both lead to the same fade.
        EXPECT_EQ(sounds(events), c.key ? std::vector<std::string>{} : std::vector<std::string>{"click.mp3"});
        const auto changes = scenes(events);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].name, "LevelScreenSpellingLearn");
        EXPECT_TRUE(changes[0].fade);
        EXPECT_EQ(whichWord, 20) << "the way back keeps the word";
        EXPECT_EQ(whichCategory, 1);
    }
}

TEST_F(SpellingBoard, BackButtonActsWhenTouched) {
    openWord(2, 5);
    const Vec2 p = centre(board->backButton);
    // The finger stays down to the end of the test, so the way back cannot be waiting for a lift.
    game.down(p.x, p.y);
    EXPECT_EQ(sounds(game.takeEvents()), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(board->backButton->numberOfRunningActions(), 1) << "the press animation";
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "LevelScreenSpellingLearn");
    EXPECT_EQ(whichWord, 5);
}

// Opened without the word menu, a word number outside the list shows no letters and scatters
// nothing; the screen stays usable.
TEST_F(SpellingBoard, WordNumberOutsideTheListShowsNoLetters) {
    // These take in the empty entries on both sides of the lists (0, 21 and 26), numbers far
    // beyond them, a negative one, and category 0, which has no words.
    const int cases[][2] = {{1, 0}, {1, 21}, {2, 26}, {1, 49}, {1, 50}, {2, -1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + "/" + std::to_string(c[1]));
        whichCategory = c[0];
        whichWord = c[1];
        // Opened by hand, because openWord looks the word up in kLists, which has no usable entry
        // for these numbers.
        board = game.open<PlayAreaSpelling>();
        ASSERT_NE(board, nullptr);
        game.takeEvents();
        EXPECT_EQ(board->wordLength(), 0);
        // Not even the first label exists, so code that walks the letters has to stop at the word
        // length of 0 and not reach for label 1.
        EXPECT_EQ(board->letterLabels[1], nullptr);
        game.wait(kSettled);
        // No log line at all, not even a counter of 0: with no letters the shuffle is skipped and
        // does not run an empty pass.
        EXPECT_TRUE(logTexts(game.takeEvents(), "PlayAreaSpelling").empty());
        // A touch must cope with a board without letters and pick nothing.
        game.tap(512, 240);
        EXPECT_TRUE(sounds(game.takeEvents()).empty());
        EXPECT_EQ(game.screen<PlayAreaSpelling>(), board);
    }
}

}  // namespace
