// What the game keeps of each child: progress.jsonl written and read back whole, every kind of
// damaged or foreign file read as far as it can be, reported once and kept aside before it is
// written over; nothing read, written or logged with "Remember where we were" off and no child
// added; a run that plays, quits and resumes at the same word, page and board; two children kept
// apart; the counts equal to those the events of a session show; the minutes played.
#include "app/progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/progress_file.h"
#include "engine/random.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/temp_folder.h"
#include "memory/Level_screenMindGame.h"
#include "memory/playAreaMindGame.h"
#include "menus/MainScreenView.h"
#include "numbers/Addition_view.h"
#include "numbers/Count_view.h"
#include "numbers/LevelScreenMath.h"
#include "numbers/Pattern_view.h"
#include "numbers/Substraction_view.h"
#include "spelling/LevelScreenSpellingLearn.h"
#include "spelling/PlayAreaSpelling.h"
#include "tracing/Level_screenTraceWords.h"
#include "tracing/playArea.h"

using eng::Event;
using progress::Activity;
using progress::Child;
using progress::Family;

namespace {

namespace fs = std::filesystem;

constexpr const char* kToday = "2027-01-05";
constexpr const char* kRemember = R"({"version": 1, "rememberPlace": true})";

progress::Tally& tally(Child& child, const std::string& day, Activity a) {
    return child.days[day].tallies[static_cast<std::size_t>(a)];
}

Family twoChildren() {
    Family f;
    Child ada;
    ada.name = "Ada";
    ada.animal = 3;
    ada.place.spellingList = 2;
    ada.place.spellingWords = {0, 4, 17};
    ada.place.letterPage = 3;
    ada.place.letter = 19;
    ada.place.numberPage = 2;
    ada.place.memoryBoard = 4;
    ada.days["2027-01-04"].seconds = 610;
    tally(ada, "2027-01-04", Activity::Counting) = {7, 2};
    tally(ada, "2027-01-05", Activity::Spelling) = {3, 0};
    Child ben;
    ben.name = "Bén ☀";
    ben.animal = 8;
    f.children = {ada, ben};
    f.nobody.place.memoryBoard = 2;
    return f;
}

std::vector<std::string> progressLog(const std::vector<Event>& events) { return logTexts(events, "Progress"); }

TEST(ProgressDocument, WhatIsWrittenReadsBackWhole) {
    for (const Family& family : {Family{}, twoChildren()}) {
        const progress_file::Parsed back = progress_file::parse(progress_file::format(family));
        EXPECT_EQ(back.family, family);
        EXPECT_EQ(back.reason, "");
        EXPECT_FALSE(back.newer);
    }
    const std::string text = progress_file::format(twoChildren());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "a line each: version, two children, the place";
    EXPECT_EQ(text.substr(0, text.find('\n')), R"({"version":1})");
}

// Each damaged document gives what its sound lines hold and one reason naming each fault.
TEST(ProgressDocument, EveryKindOfDamageGivesWhatTheSoundLinesHold) {
    const std::string head = R"({"version":1})"
                             "\n";
    const std::string ada = R"({"name":"Ada","animal":3,"days":{"2027-01-05":{"seconds":60,"counting":[4,1]}}})";
    const std::string ben = R"({"name":"Ben","animal":2})";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", "", {}, ""},
        {"cut in its last line", head + ada + "\n" + ben.substr(0, 12), {"Ada"}, "line 3 is not valid JSON"},
        {"cut in its first line", head.substr(0, 6), {}, "has no version on its first line"},
        {"a spoilt line between two",
         head + ada + "\n\xff\xfe{\n" + ben + "\n",
         {"Ada", "Ben"},
         "line 3 is not valid JSON"},
        {"a line that is a list", head + "[1, 2]\n" + ben + "\n", {"Ben"}, "line 2 does not hold a JSON object"},
        {"no version line", ada + "\n" + ben + "\n", {"Ada", "Ben"}, "has no version on its first line"},
        {"a name of nothing",
         head + R"({"name":""})" + "\n" + ben + "\n",
         {"Ben"},
         "line 2 name is not a name of 1 to 16 characters"},
        {"an animal the pack has not",
         head + R"({"name":"Ada","animal":9})" + "\n",
         {"Ada"},
         "line 2 animal is not a whole number from 1 to 8"},
        {"a count of another kind",
         head + R"({"name":"Ada","days":{"2027-01-05":{"counting":3,"memory":-1}}})" + "\n",
         {"Ada"},
         "line 2 day 2027-01-05 counting is not two whole numbers, line 2 day 2027-01-05 memory is not a whole "
         "number"},
        {"a day that is not one",
         head + R"({"name":"Ada","days":{"2027-02-30":{"seconds":5}}})" + "\n",
         {"Ada"},
         "line 2 day 2027-02-30 is not a day"},
        {"too long a day",
         head + R"({"name":"Ada","days":{"2027-01-05":{"seconds":90000}}})" + "\n",
         {"Ada"},
         "line 2 day 2027-01-05 seconds is not a whole number from 0 to 86400"},
        {"a fifth child",
         head + R"({"name":"A"})"
                "\n"
                R"({"name":"B"})"
                "\n"
                R"({"name":"C"})"
                "\n"
                R"({"name":"D"})"
                "\n"
                R"({"name":"E"})"
                "\n",
         {"A", "B", "C", "D"},
         "line 6 is a child more than 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const progress_file::Parsed parsed = progress_file::parse(c.text);
        std::vector<std::string> names;
        for (const Child& child : parsed.family.children) names.push_back(child.name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(parsed.reason, c.reason);
        EXPECT_FALSE(parsed.newer);
    }
    // What a line holds rightly is read even beside a fault of the same line.
    const progress_file::Parsed partly = progress_file::parse(
        head + R"({"name":"Ada","animal":9,"days":{"2027-01-05":{"addition":[2,5]}}})");
    ASSERT_EQ(partly.family.children.size(), 1u);
    Child read = partly.family.children[0];
    EXPECT_EQ(tally(read, "2027-01-05", Activity::Addition), (progress::Tally{2, 5}));
}

TEST(ProgressDocument, ANewerVersionIsLeftUnread) {
    const progress_file::Parsed parsed = progress_file::parse(R"({"version":2})"
                                                              "\n"
                                                              R"({"name":"Ada"})");
    EXPECT_TRUE(parsed.newer);
    EXPECT_EQ(parsed.version, 2u);
    EXPECT_TRUE(parsed.family.children.empty());
    EXPECT_EQ(parsed.reason, "is of version 2, newer than this game's 1");
}

TEST(ProgressDays, CountBackOverMonthsYearsAndLeapDays) {
    EXPECT_EQ(progress::dayBefore("2024-03-01", 1), "2024-02-29");
    EXPECT_EQ(progress::dayBefore("2027-01-05", 6), "2026-12-30");
    EXPECT_EQ(progress::dayBefore("2027-01-05", 0), "2027-01-05");
    EXPECT_EQ(progress::dayBefore("2027-02-30", 1), "");
    EXPECT_EQ(progress::dayBefore("yesterday", 1), "");
    EXPECT_EQ(progress::weekday("2024-01-01"), "Mon");
    EXPECT_EQ(progress::weekday("2027-01-05"), "Tue");
    EXPECT_EQ(progress::weekday("2027-1-5"), "");
}

// A game on a data folder, the day fixed, the family's document written before it starts.
class KeptProgress : public ::testing::Test {
protected:
    std::unique_ptr<Game> start(const std::string& settings = "", const std::string& progress = "") {
        if (!settings.empty()) folder.writeText("settings.json", settings);
        if (!progress.empty()) folder.writeText("progress.jsonl", progress);
        Game::Options options;
        options.data = folder.path().string();
        options.today = kToday;
        return std::make_unique<Game>(options);
    }
    std::string file(const std::string& name = "progress.jsonl") const { return readBytes(folder.path() / name); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    Family kept() const { return progress_file::parse(file()).family; }

    TempFolder folder;
};

// The title's play button, then the child's own picture when the children choose.
void play(Game& game, int child = -1) {
    game.tap(546, 256);
    game.wait(0.1);
    if (child < 0) return;
    MainScreenView* title = game.screen<MainScreenView>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->childChoice, nullptr);
    game.tapNode(title->childChoice->pictures[static_cast<std::size_t>(child)]);
    game.wait(1);
}

// The spelling list's tile, then `steps` times the arrow to the next word.
int spellFrom(Game& game, int list, int steps) {
    auto* menu = game.open<LevelScreenSpellingLearn>();
    game.tapNode(menu->categoryButtons[list]);
    game.wait(1);
    for (int i = 0; i < steps; ++i) {
        auto* board = game.screen<PlayAreaSpelling>();
        EXPECT_NE(board, nullptr);
        if (!board) return 0;
        game.tapNode(board->nextButton);
        game.wait(1);
    }
    return whichWord;
}

TEST_F(KeptProgress, WithTheSettingOffAndNoChildNothingIsWrittenOrLogged) {
    auto game = start();
    spellFrom(*game, 1, 2);
    auto* letters = game->open<Level_screenTraceWords>();
    game->tapNode(letters->nextButton);
    game->wait(1);
    auto* numbers = game->open<LevelScreenMath>();
    game->tapNode(numbers->nextButton);
    game->wait(1);
    auto* count = game->open<Count_view>();
    game->wait(2);
    game->tapNode(count->numberButtons[1]);
    game->wait(2);
    game->background();
    game->foreground();
    EXPECT_EQ(progressLog(game->takeEvents()), std::vector<std::string>{});
    EXPECT_EQ(files(), std::vector<std::string>{});
    // The same with the file of the settings there, the setting in it off.
    game.reset();
    auto again = start(R"({"version": 1, "rememberPlace": false})");
    EXPECT_EQ(spellFrom(*again, 2, 1), 2);
    EXPECT_EQ(progressLog(again->takeEvents()), std::vector<std::string>{});
    EXPECT_EQ(files(), std::vector<std::string>{"settings.json"});
}

// Played, quit and started again: the spelling list opens at the word left, the number and
// letter menus at their pages with the last letter marked, the memory menu with its board.
TEST_F(KeptProgress, APlayedRunResumesAtTheSameWordPageAndBoard) {
    {
        auto game = start(kRemember);
        EXPECT_EQ(spellFrom(*game, 2, 2), 3);
        EXPECT_EQ(spellFrom(*game, 1, 1), 2);
        auto* numbers = game->open<LevelScreenMath>();
        game->tapNode(numbers->nextButton);
        game->wait(1);
        auto* letters = game->open<Level_screenTraceWords>();
        for (int i = 0; i < 2; ++i) {
            game->tapNode(letters->nextButton);
            game->wait(1);
        }
        game->tapNode(letters->letterLabels[19]);
        game->wait(0.1);
        auto* memory = game->open<Level_screenMindGame>();
        EXPECT_EQ(memory->rememberedStar, nullptr);
        game->tapNode(memory->playTargets[3]);
        game->wait(1);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"progress.jsonl", "settings.json"}));

    auto game = start();
    EXPECT_EQ(progressLog(game->takeEvents()),
              std::vector<std::string>{"read " + folder.file("progress.jsonl") + ": 0 children"});
    EXPECT_EQ(spellFrom(*game, 2, 0), 3);
    EXPECT_EQ(game->screen<PlayAreaSpelling>()->letterText, "Bread");
    EXPECT_EQ(spellFrom(*game, 1, 0), 2);
    auto* numbers = game->open<LevelScreenMath>();
    EXPECT_EQ(numbers->levelTiles[1]->scaleX(), 0);
    EXPECT_NE(numbers->levelTiles[5]->scaleX(), 0);
    EXPECT_EQ(numbers->nextButton->opacity(), 0);
    EXPECT_EQ(numbers->prevButton->opacity(), 255);
    game->tap(293, 520);
    game->frames(2);
    EXPECT_EQ(game->sceneName(), "Compair_view") << "the tile of page 2 takes the tap";
    auto* letters = game->open<Level_screenTraceWords>();
    EXPECT_EQ(letters->letterPage, 2);
    EXPECT_NE(letters->letterLabels[19]->color(), letters->letterLabels[18]->color());
    EXPECT_EQ(letters->letterLabels[19]->position(), letters->letterPositions[19]);
    auto* memory = game->open<Level_screenMindGame>();
    ASSERT_NE(memory->rememberedStar, nullptr);
    EXPECT_FLOAT_EQ(memory->rememberedStar->y(), memory->playTargets[3]->y());
    EXPECT_FALSE(memory->rememberedStar->boundingBox().intersects(memory->playTargets[3]->boundingBox()));
}

TEST_F(KeptProgress, ARememberedPlaceThatNoLongerExistsOpensAtTheStartWithOneLogLine) {
    auto game = start(kRemember, R"({"version":1})"
                                 "\n"
                                 R"({"place":{"spellingWords":[30,0],"letterPage":9,"numberPage":3,"memoryBoard":7}})"
                                 "\n");
    game->takeEvents();
    EXPECT_EQ(spellFrom(*game, 1, 0), 1);
    game->open<Level_screenTraceWords>();
    game->open<LevelScreenMath>();
    auto* memory = game->open<Level_screenMindGame>();
    EXPECT_EQ(memory->rememberedStar, nullptr);
    const std::string end = " no longer exists; the activity opens at its start";
    EXPECT_EQ(progressLog(game->takeEvents()),
              (std::vector<std::string>{"the place kept in spelling list 1 (word 30)" + end,
                                        "the place kept in the letter menu (page 9, letter 0)" + end,
                                        "the place kept in the number menu (page 3)" + end,
                                        "the place kept in the memory menu (board 7)" + end}));
    // Forgotten for good: the next visit opens at the start without a word.
    game->open<Level_screenTraceWords>();
    EXPECT_EQ(progressLog(game->takeEvents()), std::vector<std::string>{});
    const progress::Place place = kept().nobody.place;
    EXPECT_EQ(place.spellingWords[1], 1) << "the word shown instead";
    EXPECT_EQ(place.letterPage, 0);
    EXPECT_EQ(place.numberPage, 0);
    EXPECT_EQ(place.memoryBoard, 0);
}

TEST_F(KeptProgress, TwoChildrenAreKeptApart) {
    Family two = twoChildren();
    for (Child& c : two.children) c.place = {};
    auto game = start(kRemember, progress_file::format(two));
    play(*game, 0);
    EXPECT_EQ(game->sceneName(), "All_LevelScreen");
    EXPECT_EQ(spellFrom(*game, 1, 2), 3);
    game->open<MainScreenView>();
    play(*game, 1);
    EXPECT_EQ(spellFrom(*game, 1, 0), 1) << "the second child starts at the first word";
    EXPECT_EQ(spellFrom(*game, 1, 1), 2);
    game->open<MainScreenView>();
    play(*game, 0);
    EXPECT_EQ(spellFrom(*game, 1, 0), 3) << "the first child's word is its own";
    const Family back = kept();
    ASSERT_EQ(back.children.size(), 2u);
    EXPECT_EQ(back.children[0].place.spellingWords[1], 3);
    EXPECT_EQ(back.children[1].place.spellingWords[1], 2);
    EXPECT_EQ(back.nobody.place, two.nobody.place) << "the place of a game with no child is not a child's";
}

// The report's counts are the events' own: each right or wrong sound of a number exercise, each
// word and board completed, counted under the screen that played it.
TEST_F(KeptProgress, TheCountsEqualThoseTheEventsShow) {
    Family one;
    one.children.push_back(Child{"Ada", 1, {}, {}});
    auto game = start("", progress_file::format(one));
    std::vector<Event> events = game->takeEvents();
    eng::Random pick;
    pick.seed(33);
    const auto take = [&] {
        for (Event& e : game->takeEvents()) events.push_back(std::move(e));
    };
    // Random answers on the four exercises a tap answers.
    for (int round = 0; round < 3; ++round) {
        auto* count = game->open<Count_view>();
        for (int i = 0; i < 12; ++i) {
            game->wait(1.5);
            game->tapNode(count->numberButtons[pick.randomInt(1, 4)]);
        }
        take();
        auto* pattern = game->open<Pattern_view>();
        for (int i = 0; i < 12; ++i) {
            game->wait(1.5);
            game->tapNode(pattern->optionObjects[pick.randomInt(1, 4)]);
        }
        take();
        auto* addition = game->open<Addition_view>();
        for (int i = 0; i < 8; ++i) {
            game->wait(2);
            game->tapNode(addition->balloonSprites[pick.randomInt(1, 4)]);
        }
        take();
        auto* subtraction = game->open<Substraction_view>();
        for (int i = 0; i < 8; ++i) {
            game->wait(2);
            game->tapNode(subtraction->balloonSprites[pick.randomInt(1, 4)]);
        }
        take();
    }
    // A word spelt: each letter k onto box k, lifted as a finger lifts it.
    whichCategory = 1;
    whichWord = 1;
    auto* board = game->open<PlayAreaSpelling>();
    game->wait(1.5);
    const int letters = board->wordLength();
    for (int k = 1; k <= letters; ++k) {
        int letter = 0;
        for (int i = 1; i <= board->wordLength(); ++i)
            if (board->letterText[i - 1] == board->slotText[k - 1] && board->letterLabels[i]->opacity() == 255)
                letter = i;
        ASSERT_NE(letter, 0);
        const eng::Vec2 from = centre(board->letterLabels[letter]);
        const eng::Vec2 to = board->letterBoxes[k]->position();
        game->down(from.x, from.y);
        game->move(to.x, to.y - 80);
        game->up(to.x, to.y - 80);
        game->wait(k < letters ? 0.3 : 1);
    }
    take();
    // A board of three pairs found.
    game_mode = 1;
    auto* cards = game->open<playAreaMindGame>();
    game->wait(1);
    std::vector<bool> found(7, false);
    for (int s = 1; s <= 6; ++s) {
        if (found[s]) continue;
        for (int t = s + 1; t <= 6; ++t)
            if (!found[t] && cards->frontImages[t]->tag() == cards->frontImages[s]->tag()) {
                found[s] = found[t] = true;
                game->tapNode(cards->frontImages[s]);
                game->wait(0.6);
                game->tapNode(cards->frontImages[t]);
                game->wait(1.2);
                break;
            }
    }
    game->wait(1);
    take();

    // The sounds counted by the screen that was running when each played.
    std::map<std::string, progress::Tally> fromEvents;
    std::string running;
    for (const Event& e : events) {
        if (e.kind == "scene") running = e.name;
        if (e.kind != "sound") continue;
        if (e.name == "correct.mp3" || e.name == "level_complete.mp3") ++fromEvents[running].right;
        if (e.name == "wrong_buzzer.mp3") ++fromEvents[running].wrong;
    }
    const struct {
        const char* screen;
        Activity activity;
    } kScreens[] = {{"Count_view", Activity::Counting},       {"Pattern_view", Activity::Patterns},
                    {"Addition_view", Activity::Addition},    {"Substraction_view", Activity::Subtraction},
                    {"PlayAreaSpelling", Activity::Spelling}, {"playAreaMindGame", Activity::Memory}};
    Family back = kept();
    ASSERT_EQ(back.children.size(), 1u);
    for (const auto& s : kScreens) {
        SCOPED_TRACE(s.screen);
        const progress::Tally counted = family.children[0].days[kToday].tallies[static_cast<std::size_t>(s.activity)];
        EXPECT_EQ(counted, fromEvents[s.screen]);
        EXPECT_EQ(tally(back.children[0], kToday, s.activity), counted) << "the file holds what was counted";
    }
    EXPECT_GT(fromEvents["Count_view"].right, 0);
    EXPECT_GT(fromEvents["Count_view"].wrong, 0);
    EXPECT_EQ(fromEvents["PlayAreaSpelling"].right, 1);
    EXPECT_EQ(fromEvents["playAreaMindGame"].right, 1);
}

// Play is the time away from the title screen; a traced letter counts once a visit, at the first
// touch on it.
TEST_F(KeptProgress, MinutesAndTracedLettersCountAsPlayed) {
    Family one;
    one.children.push_back(Child{"Ada", 1, {}, {}});
    auto game = start("", progress_file::format(one));
    game->wait(30);  // on the title screen
    play(*game);
    game->wait(124.5);
    game->back();  // the activity menu's way back to the title
    game->wait(30);
    EXPECT_NEAR(family.children[0].days[kToday].seconds, 125, 1);
    EXPECT_EQ(kept().children[0].days[kToday].seconds, family.children[0].days[kToday].seconds);

    for (int visit = 1; visit <= 2; ++visit) {
        whichABC_Choose = 3;
        auto* letter = game->open<playArea>();
        for (int touch = 0; touch < 2; ++touch) {
            const eng::Vec2 at = centre(letter->mainTraceArea);
            game->down(at.x, at.y);
            game->move(at.x + 20, at.y);
            game->up(at.x + 20, at.y);
        }
        EXPECT_EQ(tally(family.children[0], kToday, Activity::Letters).right, visit);
    }
}

// One damaged line is reported once; the rest plays on, and the file as it was is kept aside
// before the game's own is written.
TEST_F(KeptProgress, ADamagedFileIsReadAsFarAsItCanBeAndKeptAside) {
    Family two = twoChildren();
    std::string text = progress_file::format(two);
    text = text.substr(0, text.size() - 30);  // cut inside the second child
    auto game = start("", text);
    EXPECT_EQ(progressLog(game->takeEvents()),
              (std::vector<std::string>{folder.file("progress.jsonl") + " line 3 is not valid JSON; it is kept as " +
                                            folder.file("progress.jsonl.damaged") + " before this game writes its own",
                                        "read " + folder.file("progress.jsonl") + ": 1 child", "child 1 plays"}));
    EXPECT_EQ(file(), text) << "read, not yet written";
    play(*game);
    game->wait(1);
    auto* count = game->open<Count_view>();
    ASSERT_NE(count, nullptr);
    game->wait(2);
    game->tapNode(count->numberButtons[count->answerButton]);
    game->wait(2);
    EXPECT_EQ(file("progress.jsonl.damaged"), text);
    const Family back = kept();
    ASSERT_EQ(back.children.size(), 1u);
    EXPECT_EQ(back.children[0].name, "Ada");
    game.reset();
    auto again = start();
    EXPECT_EQ(progressLog(again->takeEvents()),
              (std::vector<std::string>{"read " + folder.file("progress.jsonl") + ": 1 child", "child 1 plays"}));
}

// A later game's file is never written over: it goes aside under its version's name, and only
// then does this game keep its own.
TEST_F(KeptProgress, ANewerFileIsKeptAsideAndNeverOverwritten) {
    const std::string newer = R"({"version":2})"
                              "\n"
                              R"({"name":"Ada","stars":12})"
                              "\n";
    auto game = start(kRemember, newer);
    EXPECT_EQ(progressLog(game->takeEvents()),
              std::vector<std::string>{folder.file("progress.jsonl") +
                                       " is of version 2, newer than this game's 1; it is kept as " +
                                       folder.file("progress.jsonl.v2") + " before this game writes its own"});
    EXPECT_TRUE(family.children.empty());
    EXPECT_EQ(spellFrom(*game, 1, 1), 2);
    EXPECT_EQ(file("progress.jsonl.v2"), newer);
    EXPECT_EQ(kept().nobody.place.spellingWords[1], 2);
}

// A file that cannot be read at all (here too large to be one of the game's) is said once and
// never written over; the game plays on with no child added.
TEST_F(KeptProgress, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string huge(2 * 1024 * 1024, 'x');
    auto game = start(kRemember, huge);
    EXPECT_EQ(spellFrom(*game, 1, 1), 2);
    EXPECT_EQ(progressLog(game->takeEvents()),
              (std::vector<std::string>{
                  folder.file("progress.jsonl") + " is larger than 1048576 bytes; the game starts with no child added",
                  "cannot keep the children's progress: " + folder.file("progress.jsonl") +
                      " could not be read and is left as it is; it holds for this run"}));
    EXPECT_EQ(file(), huge);
    EXPECT_EQ(family.nobody.place.spellingWords[1], 2) << "in force for the run";
}

// A folder that cannot be written leaves the family in force for the run, said once.
TEST_F(KeptProgress, AFolderThatCannotBeWrittenIsSaidOnceAndPlaysOn) {
    // A folder inside a plain file cannot be made, whoever runs the test.
    folder.writeText("a file", "");
    Game::Options options;
    options.data = (folder.path() / "a file" / "data").string();
    auto game = std::make_unique<Game>(options);
    settings.rememberPlace = true;
    EXPECT_EQ(spellFrom(*game, 1, 2), 3);
    EXPECT_EQ(spellFrom(*game, 1, 0), 3);
    const std::vector<std::string> lines = progressLog(game->takeEvents());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("cannot keep the children's progress: ", 0), 0u) << lines[0];
}

}  // namespace
