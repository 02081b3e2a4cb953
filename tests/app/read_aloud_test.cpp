// Read aloud: every screen says what to do once it is shown, names what the child handles,
// praises a right answer after the screen's own sound, says its instruction again at the speaker
// button, never talks over itself; and with the setting off nothing of it happens at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/screen.h"
#include "app/screens.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "memory/playAreaMindGame.h"
#include "numbers/Count_view.h"
#include "registry/screen_registry.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/playArea.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId Title;
extern const ScreenId ActivityMenu;
extern const ScreenId NumberMenu;
extern const ScreenId LearnNumbers;
extern const ScreenId Counting;
extern const ScreenId Addition;
extern const ScreenId Subtraction;
extern const ScreenId Comparison;
extern const ScreenId Pattern;
extern const ScreenId Ordering;
extern const ScreenId NumberTracing;
extern const ScreenId SpellingMenu;
extern const ScreenId SpellingPlay;
extern const ScreenId MemoryMenu;
extern const ScreenId MemoryBoard;
extern const ScreenId LetterMenu;
extern const ScreenId LetterTracing;
}  // namespace screens

namespace {

using eng::Event;

bool isVoice(const std::string& file) { return file.rfind("voice/", 0) == 0; }

// The speaker button on the running scene, if there is one.
const eng::Node* speakerButton(const Game& game) { return game.findSprite("Btn_speaker.png"); }

std::optional<Event> firstSound(const std::vector<Event>& events, const std::function<bool(const Event&)>& which) {
    for (const Event& e : events)
        if (e.kind == "sound" && which(e)) return e;
    return std::nullopt;
}

// A game with read aloud on, as a grown-up leaves it; the game's boot resets the settings, so
// the first title screen is built without it.
struct ReadAloudGame {
    ReadAloudGame() { settings.readAloud = true; }
    Game game;
};

// Opens `id` through the fade as the game goes there, with nothing recorded before.
void openWithFade(Game& game, ScreenId id) {
    game.takeEvents();
    game.engine().replaceScene(makeScene(id), true);
}

std::string assetNamed(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// --- every scene speaks within a second of taking effect ------------------------------------

struct SceneCase {
    ScreenId id;
    const char* firstSpoken;  // a read-aloud phrase, or the screen's own spoken instruction
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.firstSpoken; }

class ReadAloudScene : public testing::TestWithParam<SceneCase> {};

TEST_P(ReadAloudScene, SpeaksWithinASecondOfItsSceneAndShowsTheSpeaker) {
    ReadAloudGame g;
    whichCategory = 1, whichWord = 1, game_mode = 1, whichABC_Choose = 1;
    g.game.frames(1);
    openWithFade(g.game, GetParam().id);
    g.game.wait(1.5);
    const std::vector<Event> events = g.game.takeEvents();
    const std::vector<Event> changes = scenes(events);
    ASSERT_EQ(changes.size(), 1u);
    const std::optional<Event> first = firstSound(events, [](const Event& e) {
        const std::string& n = e.name;
        return isVoice(n) || n.rfind("Sound_1_", 0) == 0 || n.rfind("title_level_", 0) == 0 ||
               n == "Select a level.mp3";
    });
    ASSERT_TRUE(first.has_value()) << "nothing spoken";
    EXPECT_EQ(first->name, GetParam().firstSpoken);
    EXPECT_LE(first->t - changes[0].t, 1.0) << first->name << " said too late";
    RecordProperty("seconds_from_scene_to_speech", std::to_string(first->t - changes[0].t));
    const eng::Node* speaker = speakerButton(g.game);
    ASSERT_NE(speaker, nullptr) << "no speaker button";
    // Clear of every picture and text of the screen but its backgrounds.
    const eng::Rect clear = speaker->worldBox();
    g.game.engine().runningScene()->visitTree([&](const eng::Node& n) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(&n);
        if ((!sprite && !dynamic_cast<const eng::Label*>(&n)) || &n == speaker || !n.isVisible() || n.opacity() == 0)
            return;
        const eng::Rect box = n.worldBox();
        if (box.width() >= 900) return;
        EXPECT_FALSE(box.intersects(clear)) << (sprite ? sprite->file() : "a label") << " under the speaker";
    });
    EXPECT_EQ(assetErrors(events).size(), 0u);
}

// The screens that say their own instruction keep it as their first words.
const SceneCase kScenes[] = {SceneCase{screens::Title, "voice/screen_title.mp3"},
                             SceneCase{screens::ActivityMenu, "voice/screen_activities.mp3"},
                             SceneCase{screens::NumberMenu, "Select a level.mp3"},
                             SceneCase{screens::LearnNumbers, "Sound_1_1.mp3"},
                             SceneCase{screens::Counting, "title_level_2.mp3"},
                             SceneCase{screens::Addition, "title_level_3.mp3"},
                             SceneCase{screens::Subtraction, "title_level_4.mp3"},
                             SceneCase{screens::Comparison, "title_level_5.mp3"},
                             SceneCase{screens::Pattern, "title_level_6.mp3"},
                             SceneCase{screens::Ordering, "title_level_7.mp3"},
                             SceneCase{screens::NumberTracing, "Sound_1_1.mp3"},
                             SceneCase{screens::SpellingMenu, "voice/screen_spelling_menu.mp3"},
                             SceneCase{screens::SpellingPlay, "voice/word_Cow.mp3"},
                             SceneCase{screens::MemoryMenu, "voice/screen_memory_menu.mp3"},
                             SceneCase{screens::MemoryBoard, "voice/screen_memory.mp3"},
                             SceneCase{screens::LetterMenu, "voice/screen_letters_menu.mp3"},
                             SceneCase{screens::LetterTracing, "voice/screen_letter.mp3"}};

INSTANTIATE_TEST_SUITE_P(EveryScreen, ReadAloudScene, testing::ValuesIn(kScenes));

// The places of the registry's screens shown as scenes (the settings panel rides on a menu).
std::vector<int> everySceneId() {
    std::vector<int> out;
    for (const ScreenEntry& screen : everyScreen())
        if (screen.shown == Shown::Scene) out.push_back(static_cast<int>(screen.id.index()));
    return out;
}

// A screen added to the registry and not to the table above would go unchecked.
TEST(ReadAloudSceneTable, HoldsEveryScene) {
    for (int id : everySceneId())
        EXPECT_TRUE(std::ranges::any_of(
            kScenes, [id](const SceneCase& c) { return c.id.index() == static_cast<std::size_t>(id); }))
            << "screens::" << everyScreen()[static_cast<std::size_t>(id)].name << " needs its row in kScenes";
}

// --- what the child handles is named ---------------------------------------------------------

const char* const kList1[] = {"Cow",  "Bear", "Crow", "Deer", "Dove", "Fish", "Five", "Four", "Goat", "Hen",
                              "Meat", "Lion", "Milk", "Nine", "One",  "Owl",  "Pig",  "Six",  "Ten",  "Two"};
const char* const kList2[] = {"Apple",   "Banana", "Bread",  "chick",  "Donkey", "Eight",  "Hippo", "Horse", "Juice",
                              "Monkey",  "Monkey", "Panda",  "Parrot", "Three",  "Potato", "Puppy", "Puree", "Rabbit",
                              "Raccoon", "Rhino",  "Toucan", "Seven",  "Sheep",  "Three",  "Tiger"};

struct WordCase {
    int list, number;
    std::string word;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word << " (list " << c.list << ")"; }

std::vector<WordCase> everyWord() {
    std::vector<WordCase> out;
    for (int i = 0; i < 20; ++i) out.push_back({1, i + 1, kList1[i]});
    for (int i = 0; i < 25; ++i) out.push_back({2, i + 1, kList2[i]});
    return out;
}

class ReadAloudWord : public testing::TestWithParam<WordCase> {};

// The word when it appears and at a tap of its picture, each letter when picked up, the word
// spelt, then praise once the fanfare is over; the next word comes after the praise.
TEST_P(ReadAloudWord, IsSaidLetterByLetterAndWhenSpelt) {
    const WordCase& c = GetParam();
    ReadAloudGame g;
    whichCategory = c.list, whichWord = c.number;
    auto* board = g.game.open<PlayAreaSpelling>();
    ASSERT_NE(board, nullptr);
    g.game.wait(1.0);
    const std::string word = "voice/word_" + c.word + ".mp3";
    EXPECT_EQ(countSound(g.game.takeEvents(), word), 1) << "said when it appears";
    g.game.wait(3.0);
    g.game.takeEvents();
    g.game.tapNode(board->wordPicture);
    EXPECT_EQ(countSound(g.game.takeEvents(), word), 1) << "said at a tap of its picture";

    for (int k = 1; k <= board->wordLength(); ++k) {
        const eng::Vec2 from = centre(board->letterLabels[k]), to = board->letterBoxes[k]->position();
        g.game.down(from.x, from.y);
        const std::string letter = std::string("voice/letter_") +
                                   static_cast<char>(std::toupper(static_cast<unsigned char>(c.word[k - 1]))) + ".mp3";
        EXPECT_EQ(sounds(g.game.takeEvents()).back(), letter) << "letter " << k << " picked up";
        g.game.move(to.x, to.y - 80);
        g.game.up(to.x, to.y - 80);
    }
    ASSERT_EQ(board->placedCount, board->wordLength());
    g.game.wait(6.0);
    const std::vector<Event> events = g.game.takeEvents();
    const std::optional<Event> fanfare = firstSound(events,
                                                    [](const Event& e) { return e.name == "level_complete.mp3"; });
    const std::optional<Event> spelt = firstSound(
        events, [&](const Event& e) { return e.name == "voice/spelled_" + c.word + ".mp3"; });
    const std::optional<Event> praise = firstSound(
        events, [](const Event& e) { return e.name.rfind("voice/praise_", 0) == 0; });
    ASSERT_TRUE(fanfare && spelt && praise);
    EXPECT_GE(praise->t, fanfare->t + g.game.engine().soundSeconds("level_complete.mp3") - 1e-6);
    EXPECT_EQ(assetErrors(events).size(), 0u);
    const bool last = c.number == (c.list == 1 ? 20 : 25);
    EXPECT_EQ(scenes(events).size(), last ? 0u : 1u);
    if (!last) {
        EXPECT_GT(scenes(events)[0].t, praise->t) << "the next word comes after the praise";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLists, ReadAloudWord, testing::ValuesIn(everyWord()));

class ReadAloudLetter : public testing::TestWithParam<int> {};

// The letter page: its instruction, then the letter and its animal, said again at a tap of the
// animal's card.
TEST_P(ReadAloudLetter, IsSaidWithItsAnimal) {
    const int letter = GetParam();
    ReadAloudGame g;
    whichABC_Choose = letter;
    g.game.open<playArea>();
    g.game.wait(5.0);
    const std::string named = std::string("voice/letter_word_") + static_cast<char>('A' + letter - 1) + ".mp3";
    EXPECT_EQ(sounds(g.game.takeEvents()), (std::vector<std::string>{"voice/screen_letter.mp3", named}));
    g.game.tap(845, 388);
    g.game.wait(0.1);
    EXPECT_EQ(sounds(g.game.takeEvents()), std::vector<std::string>{named});
}

INSTANTIATE_TEST_SUITE_P(EveryLetter, ReadAloudLetter, testing::Range(1, 27));

class ReadAloudCards : public testing::TestWithParam<int> {};

// Every card says what its picture shows when it is turned: a letter picture its letter, an
// animal picture its animal.
TEST_P(ReadAloudCards, EachCardSaysItsPicture) {
    ReadAloudGame g;
    game_mode = GetParam();
    auto* board = g.game.open<playAreaMindGame>();
    ASSERT_NE(board, nullptr);
    g.game.wait(3.0);
    for (int s = 1; s <= board->cardCount(); ++s) {
        const std::string picture = board->backImages[s]->file();
        int n = 0;
        std::string expected;
        if (std::sscanf(picture.c_str(), "img_abc_back_%d.png", &n) == 1) {
            expected = std::string("voice/letter_") + static_cast<char>('A' + n - 1) + ".mp3";
        } else if (std::sscanf(picture.c_str(), "img_animal_back_%d.png", &n) == 1) {
            expected = assetNamed("voice/animal_%d.mp3", n);
        }
        ASSERT_FALSE(expected.empty()) << picture;
        g.game.takeEvents();
        g.game.tapNode(board->frontImages[s]);
        const std::vector<std::string> heard = sounds(g.game.takeEvents());
        EXPECT_NE(std::find(heard.begin(), heard.end(), expected), heard.end()) << "card " << s << " " << picture;
        g.game.wait(2.5);  // a pair is judged and vanishes or turns back
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBoard, ReadAloudCards, testing::Range(1, 5));

struct SumCase {
    ScreenId id;
    int first, second;
    std::string said;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.said; }

std::vector<SumCase> everySum() {
    std::vector<SumCase> out;
    for (int a = 0; a <= 9; ++a)
        for (int b = 0; b <= 9; ++b) {
            out.push_back(
                {screens::Addition, a, b, "voice/add_" + std::to_string(a) + "_" + std::to_string(b) + ".mp3"});
            out.push_back(
                {screens::Subtraction, a, b,
                 "voice/take_" + std::to_string(std::max(a, b)) + "_" + std::to_string(std::min(a, b)) + ".mp3"});
        }
    return out;
}

class ReadAloudSum : public testing::TestWithParam<SumCase> {};

// The balloon exercises say their question once the title is over, the larger number first in
// a difference.
TEST_P(ReadAloudSum, IsSaidAfterTheTitle) {
    const SumCase& c = GetParam();
    ReadAloudGame g;
    g.game.queueRandom({c.first, c.second});
    g.game.engine().replaceScene(makeScene(c.id), false);
    g.game.wait(5.0);
    const std::vector<Event> events = g.game.takeEvents();
    const std::optional<Event> title = firstSound(events,
                                                  [](const Event& e) { return e.name.rfind("title_level_", 0) == 0; });
    const std::optional<Event> sum = firstSound(events, [&](const Event& e) { return e.name == c.said; });
    ASSERT_TRUE(title && sum);
    EXPECT_GE(sum->t, title->t + g.game.engine().soundSeconds(title->name) - 1e-6) << "not over the title";
    EXPECT_EQ(assetErrors(events).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ReadAloudSum, testing::ValuesIn(everySum()));

// Counting: the number tapped is said, a wrong one without a word of blame, a right one with
// praise once the right-answer sound is over.
TEST(ReadAloudCounting, NamesTheNumberAndPraisesOnlyARightOne) {
    ReadAloudGame g;
    auto* count = g.game.open<Count_view>();
    g.game.wait(5.0);
    int right = 0, wrong = 0;
    for (int i = 1; i <= 4; ++i) (count->choiceNumbers[i] == count->itemCount ? right : wrong) = i;
    ASSERT_NE(right, 0);
    if (wrong != 0) {
        g.game.takeEvents();
        const int number = count->choiceNumbers[wrong];
        g.game.tapNode(count->numberButtons[wrong]);
        g.game.wait(2.0);
        const std::vector<std::string> voiced = [&] {
            std::vector<std::string> out;
            for (const std::string& s : sounds(g.game.takeEvents()))
                if (isVoice(s) || s.rfind("Sound_1_", 0) == 0) out.push_back(s);
            return out;
        }();
        EXPECT_EQ(voiced, std::vector<std::string>{assetNamed("Sound_1_%d.mp3", number)});
    }
    g.game.takeEvents();
    const int answer = count->itemCount;  // the next question comes a second later
    g.game.tapNode(count->numberButtons[right]);
    g.game.wait(3.0);
    const std::vector<Event> events = g.game.takeEvents();
    const std::optional<Event> correct = firstSound(events, [](const Event& e) { return e.name == "correct.mp3"; });
    const std::optional<Event> number = firstSound(
        events, [&](const Event& e) { return e.name == assetNamed("Sound_1_%d.mp3", answer); });
    const std::optional<Event> praise = firstSound(
        events, [](const Event& e) { return e.name.rfind("voice/praise_", 0) == 0; });
    ASSERT_TRUE(correct && number && praise);
    eng::Engine& engine = g.game.engine();
    EXPECT_GE(praise->t, correct->t + engine.soundSeconds("correct.mp3") - 1e-6);
    EXPECT_GE(praise->t, number->t + engine.soundSeconds(number->name) - 1e-6) << "no speech over speech";
}

// --- say it again, and one line at a time ----------------------------------------------------

TEST(ReadAloudSpeaker, SaysTheInstructionAgain) {
    ReadAloudGame g;
    openWithFade(g.game, screens::Title);
    g.game.wait(4.0);
    ASSERT_NE(speakerButton(g.game), nullptr);
    g.game.takeEvents();
    g.game.tapNode(speakerButton(g.game));
    EXPECT_EQ(sounds(g.game.takeEvents()), std::vector<std::string>{"voice/screen_title.mp3"});
    g.game.tapNode(speakerButton(g.game));
    const std::vector<Event> events = g.game.takeEvents();
    EXPECT_EQ(kinds(events, "sound_stop"), std::vector<std::string>{"voice/screen_title.mp3"})
        << "the line still playing stops first";
    EXPECT_EQ(sounds(events), std::vector<std::string>{"voice/screen_title.mp3"});
}

TEST(ReadAloudSpeaker, ANewLineStopsTheOnePlayingAndCutsTheRestOfIt) {
    ReadAloudGame g;
    whichABC_Choose = 2;
    g.game.open<playArea>();
    g.game.wait(0.7);  // the instruction has begun
    g.game.takeEvents();
    g.game.tap(845, 388);
    g.game.wait(5.0);
    const std::vector<Event> events = g.game.takeEvents();
    EXPECT_EQ(kinds(events, "sound_stop"), std::vector<std::string>{"voice/screen_letter.mp3"});
    EXPECT_EQ(sounds(events), std::vector<std::string>{"voice/letter_word_B.mp3"}) << "the instruction's rest is cut";
    EXPECT_EQ(countKind(events, "sound_stop_all"), 0) << "effects go on";
}

TEST(ReadAloudSpeaker, ScreensWhoseOwnSoundIsTheInstructionRepeatIt) {
    ReadAloudGame g;
    g.game.open<Count_view>();
    g.game.wait(4.0);
    g.game.takeEvents();
    g.game.tapNode(speakerButton(g.game));
    EXPECT_EQ(sounds(g.game.takeEvents()), std::vector<std::string>{"title_level_2.mp3"});
}

// --- with the setting off nothing of it happens ----------------------------------------------

class ReadAloudOff : public testing::TestWithParam<int> {};

TEST_P(ReadAloudOff, NoVoiceNoSpeakerNoStop) {
    const ScreenId id{static_cast<std::size_t>(GetParam())};
    Game game;
    whichCategory = 1, whichWord = 1, game_mode = 1, whichABC_Choose = 1;
    openWithFade(game, id);
    game.wait(1.0);
    std::vector<eng::Vec2> points;
    game.engine().runningScene()->visitTree([&](const eng::Node& n) {
        if (n.isVisible() && n.worldBox().width() >= 1) points.push_back(n.worldBox().center());
    });
    std::vector<Event> events = game.takeEvents();
    EXPECT_EQ(speakerButton(game), nullptr);
    for (eng::Vec2 p : points) {
        if (game.engine().runningScene() == nullptr) break;
        game.tap(p.x, p.y);
        game.wait(1.5);
        const std::vector<Event> more = game.takeEvents();
        events.insert(events.end(), more.begin(), more.end());
    }
    for (const std::string& s : sounds(events)) EXPECT_FALSE(isVoice(s)) << s;
    EXPECT_EQ(countKind(events, "sound_stop"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ReadAloudOff, testing::ValuesIn(everySceneId()));

}  // namespace
