// The spelling word menu: its layout, the eye blinks and the ear and lip frames, the back button
// acting as soon as it is touched, and the category pictures acting where the finger is lifted.
#include "spelling/LevelScreenSpellingLearn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/engine.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/screen_test.h"
#include "spelling/PlayAreaSpelling.h"

using eng::Event;
using eng::Vec2;

namespace {

// Opens the spelling word menu for each test and checks its look, its animations and its ways out.
// The fixture opens the screen, drops the events of the opening and keeps a pointer to the menu. A
// test then feeds touches, the back key or plain game time and compares nodes, recorded sounds,
// scene changes and the globals whichCategory and whichWord. Those two globals carry the choice to
// the play area, so the category tests follow a touch as far as the word shown on the next screen.
constexpr double kFrame = 1.0 / 60;

// The menu pointer is borrowed from the running game. Once a fade has replaced the menu, a test
// must ask the game for the current screen instead of reading through this pointer.
class WordMenu : public GameTest {
protected:
    void SetUp() override {
        menu = game.open<LevelScreenSpellingLearn>();
        // A fatal check in SetUp keeps the test body from running, so the tests can use the menu
        // without testing for null.
        ASSERT_NE(menu, nullptr);
        // Takes and drops whatever the opening recorded, so that the first take in a test holds
        // the results of its own input alone.
        game.takeEvents();
    }
    // A point of the sky that no picture or button covers.
    Vec2 emptySky() const {
        // The point is checked against the live bounding boxes each time, because the tests below
        // need a touch there to hit nothing; a moved or larger picture shows up here and not as a
        // puzzling failure later.
        const Vec2 p{900, 700};
        for (int j = 1; j <= 2; ++j) EXPECT_FALSE(menu->categoryButtons[j]->boundingBox().contains(p));
        EXPECT_FALSE(menu->backButton->boundingBox().contains(p));
        return p;
    }
    LevelScreenSpellingLearn* menu = nullptr;
};

TEST_F(WordMenu, NodesStandWhereTheLayoutPutsThem) {
    // One expected node per row. The parent is part of the check because the eye, ear and lip
    // overlays hang on their animals and not on the layer.
    struct Row {
        const eng::Sprite* node;
        const char* image;
        const eng::Node* parent;
        int z;
        Vec2 position;
    };
    const LevelScreenSpellingLearn* m = menu;
    const Row rows[] = {
        {m->background, "Common_BG.png", m, 0, {512, 384}},
        {m->animalSprites[1], "ms_animal_1.png", m, 0, {61, 50}},
        {m->animalSprites[2], "ms_animal_2.png", m, 0, {234, 155}},
        {m->animalSprites[3], "ms_animal_3.png", m, 0, {444, 74}},
        {m->animalSprites[4], "ms_animal_4.png", m, 0, {700, 91}},
        {m->animalSprites[5], "ms_animal_5.png", m, 0, {903, 79}},
        {m->animalSprites[6], "ms_animal_6.png", m, 0, {1022, 97}},
        {m->eyeBlinkSprites[3], "img_eyeBlink_3.png", m->animalSprites[3], 0, {152, 197}},
        {m->eyeBlinkSprites[4], "img_eyeBlink_4.png", m->animalSprites[4], 0, {121, 272}},
        {m->eyeBlinkSprites[5], "img_eyeBlink_5.png", m->animalSprites[5], 0, {91, 231}},
        {m->eyeBlinkSprites[6], "img_eyeBlink_6.png", m->animalSprites[6], 0, {62, 166}},
        {m->cowEarSprite, "Cow-ear-1.png", m->animalSprites[2], -1, {196, 231}},
        {m->pigLipSprite, "Pig-lip-1.png", m->animalSprites[3], 2, {131, 129}},
        {m->categoryPanels[1], "leve_pannel.png", m, 0, {512, 561}},
        {m->categoryButtons[1], "level_1.png", m, 0, {519, 547}},
        {m->categoryPanels[2], "leve_pannel.png", m, 0, {512, 398}},
        {m->categoryButtons[2], "level_2.png", m, 0, {523, 387}},
        {m->backButton, "Btn_back.png", m, 0, {59, 611}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        // Fatal, since the lines below read through the pointer.
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->file(), r.image);
        EXPECT_FALSE(r.node->isPlaceholder());
        EXPECT_EQ(r.node->parent(), r.parent);
        EXPECT_EQ(r.node->localZOrder(), r.z);
        EXPECT_EQ(r.node->position(), r.position);
        EXPECT_TRUE(r.node->isVisible());
    }
    // The layer's own children in the order they were made: a panel is drawn before its picture.
    std::vector<const eng::Node*> order;
    // The overlays are missing from this list because they are children of the animals. Whole
    // lists are compared, so an extra child of the layer fails as well as a swapped pair.
    for (const auto& child : menu->children()) order.push_back(child.get());
    const std::vector<const eng::Node*> expected = {m->background,        m->animalSprites[1],   m->animalSprites[2],
                                                    m->animalSprites[3],  m->animalSprites[4],   m->animalSprites[5],
                                                    m->animalSprites[6],  m->categoryPanels[1],  m->categoryButtons[1],
                                                    m->categoryPanels[2], m->categoryButtons[2], m->backButton};
    EXPECT_EQ(order, expected);
}

// Each eye overlay starts visible, first hides i · 0.3 + 0.2 s after the menu opens, then stays
// hidden for i · 0.3 s and shown for 0.2 s in turn.
TEST_F(WordMenu, EyesBlinkEachToItsOwnRhythm) {
    // Sized 7 so that the overlay's own number, 3 to 6, is the index; places 0 to 2 stay unused.
    std::vector<double> changes[7];
    bool shown[7];
    for (int i = 3; i <= 6; ++i) shown[i] = menu->eyeBlinkSprites[i]->isVisible();
    for (int i = 3; i <= 6; ++i) EXPECT_TRUE(shown[i]) << "overlay " << i;
    // 400 frames are about 6.7 s, enough for the slowest overlay: number 6 makes its fourth change
    // at 2.0 + 3.6 + 0.2 = 5.8 s.
    for (int f = 1; f <= 400; ++f) {
        game.frames(1);
        for (int i = 3; i <= 6; ++i) {
            if (menu->eyeBlinkSprites[i]->isVisible() == shown[i]) continue;
            shown[i] = !shown[i];
            changes[i].push_back(f * kFrame);
        }
    }
    for (int i = 3; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const double hidden = i * 0.3, first = hidden + 0.2;
        // For overlay 3, hidden is 0.9 and first is 1.1, so it hides at 1.1 s, shows at 2.0 s,
        // hides at 2.2 s and shows again at 3.1 s.
        const std::vector<double> expected = {first, first + hidden, first + hidden + 0.2, first + 2 * hidden + 0.2};
        // Quicker overlays change more than four times in the span, so the count is a lower limit;
        // it also keeps the index below within the recorded times.
        ASSERT_GE(changes[i].size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) EXPECT_NEAR(changes[i][c], expected[c], 1.5 * kFrame) << c;
    }
}

// After n calls of the ear animation the ear and the lip both show frame 1 for odd n and frame 2
// for even n; the first call, at 0.5 s, sets frame 1 again.
TEST_F(WordMenu, EarAndLipChangeFramesTogether) {
    // The times lie halfway between calls, which come every 0.5 s, so a call that lands a frame
    // early or late does not alter a row. At 1.25 s two calls have run: frame 2, and the counter
    // is back at 0.
    struct Case {
        double at;
        int frame, counter;
    };
    const Case cases[] = {{0.25, 1, 0}, {0.75, 1, 1}, {1.25, 2, 0}, {1.75, 1, 1},
                          {2.25, 2, 0}, {2.75, 1, 1}, {3.25, 2, 0}};
    double now = 0;
    for (const Case& c : cases) {
        // The wait takes a span and not a point in time, so the time already passed is subtracted:
        // 0.25 s first, then 0.5 s per row.
        game.wait(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        char ear[32], lip[32];
        std::snprintf(ear, sizeof ear, "Cow-ear-%d.png", c.frame);
        std::snprintf(lip, sizeof lip, "Pig-lip-%d.png", c.frame);
        EXPECT_EQ(menu->cowEarSprite->file(), ear);
        EXPECT_EQ(menu->pigLipSprite->file(), lip);
        EXPECT_FALSE(menu->cowEarSprite->isPlaceholder());
        EXPECT_FALSE(menu->pigLipSprite->isPlaceholder());
        EXPECT_EQ(menu->earFrameCounter, c.counter);
    }
}

// The finger is put down and not lifted in this test, so the click, the press animation and the
// fade can come from the touch alone.
TEST_F(WordMenu, BackButtonActsWhenTouched) {
    game.down(centre(menu->backButton).x, centre(menu->backButton).y);
    EXPECT_EQ(sounds(game.takeEvents()), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(menu->backButton->numberOfRunningActions(), 1) << "the press animation";
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading()) << "the fade runs while the finger is still down";
    game.wait(0.5);
    const auto changes = scenes(game.takeEvents());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "All_LevelScreen");
    EXPECT_TRUE(changes[0].fade);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
}

// The touch starts on empty sky and is lifted on the button. The wait of 0.6 s is longer than the
// change of screen takes in the test above, so a fade started by mistake would be over and seen.
TEST_F(WordMenu, BackButtonIgnoresALiftedFinger) {
    const Vec2 sky = emptySky(), back = centre(menu->backButton);
    game.down(sky.x, sky.y);
    game.move(back.x, back.y);
    game.up(back.x, back.y);
    game.wait(0.6);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    EXPECT_EQ(game.sceneName(), "LevelScreenSpellingLearn");
}

TEST_F(WordMenu, BackKeyFadesToTheActivityMenu) {
    // Both globals get values other than 0 and 1, so that a way back which cleared them or chose a
    // first word would show.
    whichCategory = 2;
    whichWord = 7;
    game.back();
    game.frames(1);
    EXPECT_TRUE(game.engine().isFading());
    game.wait(0.5);
    EXPECT_EQ(game.sceneName(), "All_LevelScreen");
    EXPECT_EQ(whichCategory, 2) << "the way back chooses nothing";
    EXPECT_EQ(whichWord, 7);
}

// The category is also the index of its picture in categoryButtons, and firstWord is the text the
// play area must show.
struct CategoryCase {
    int category;
    const char* firstWord;
};

class CategoryPicture : public WordMenu, public ::testing::WithParamInterface<CategoryCase> {};

// Only the point where the finger is lifted counts, and the list always starts at its first word.
TEST_P(CategoryPicture, LiftedFingerOpensTheListAtItsFirstWord) {
    const CategoryCase c = GetParam();
    // Starts from the other list (3 - 1 = 2, 3 - 2 = 1) and from word 9, so the checks after the
    // lift prove that both globals were written and did not just happen to be right.
    whichCategory = 3 - c.category;
    whichWord = 9;
    const Vec2 sky = emptySky(), picture = centre(menu->categoryButtons[c.category]);
    game.down(sky.x, sky.y);
    game.move(picture.x, picture.y);
    EXPECT_TRUE(sounds(game.takeEvents()).empty()) << "nothing happens before the finger is lifted";
    game.up(picture.x, picture.y);
    // Checked before any waiting: the choice has to be stored at the lift, ahead of the fade,
    // because the play area takes its word from these globals when it opens.
    EXPECT_EQ(whichCategory, c.category);
    EXPECT_EQ(whichWord, 1);
    EXPECT_EQ(menu->categoryButtons[c.category]->numberOfRunningActions(), 1) << "the press animation";
    EXPECT_EQ(menu->categoryButtons[3 - c.category]->numberOfRunningActions(), 0);
    game.wait(0.5);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events).front(), "click.mp3");
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "PlayAreaSpelling");
    EXPECT_TRUE(changes[0].fade);
    auto* play = game.screen<PlayAreaSpelling>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->letterText, c.firstWord);
}

TEST_P(CategoryPicture, FingerLiftedElsewhereChoosesNothing) {
    const CategoryCase c = GetParam();
    const Vec2 sky = emptySky(), picture = centre(menu->categoryButtons[c.category]);
    game.down(picture.x, picture.y);
    game.move(sky.x, sky.y);
    game.up(sky.x, sky.y);
    game.wait(0.6);
    EXPECT_TRUE(sounds(game.takeEvents()).empty());
    // The test does not set whichCategory itself, so it counts on the value being 0 at its start,
    // whatever earlier tests stored.
    EXPECT_EQ(whichCategory, 0);
    EXPECT_EQ(game.sceneName(), "LevelScreenSpellingLearn");
}

INSTANTIATE_TEST_SUITE_P(Lists, CategoryPicture, ::testing::Values(CategoryCase{1, "Cow"}, CategoryCase{2, "Apple"}));

// The bundled pictures do not overlap, so the second is laid over the first: the test of both
// pictures does not stop at a hit, and the second list is the one that opens.
TEST_F(WordMenu, PointInsideBothPicturesLeavesTheSecondList) {
    // With equal positions one tap hits both pictures. Each plays its click and writes
    // whichCategory, and the value 2 that remains shows that picture 2 is handled after picture 1.
    menu->categoryButtons[2]->setPosition(menu->categoryButtons[1]->position());
    const Vec2 p = centre(menu->categoryButtons[1]);
    ASSERT_TRUE(menu->categoryButtons[2]->boundingBox().contains(p));
    game.tap(p.x, p.y);
    EXPECT_EQ(whichCategory, 2);
    EXPECT_EQ(whichWord, 1);
    game.wait(0.5);
    const std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(sounds(events), (std::vector<std::string>{"click.mp3", "click.mp3"}));
    const auto changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u) << "the later of the two replacements wins";
    auto* play = game.screen<PlayAreaSpelling>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->letterText, "Apple");
}

}  // namespace
