// The grown-ups' settings kept across runs: every kind of bad settings.json read back as the
// defaults for what it cannot give with one log line naming it and the reason, the settings
// read at start and logged, written whole at a change and only then, a folder that cannot be
// written, and a file of a newer game's format left as it is.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "harness/checks.h"
#include "harness/game.h"
#include "harness/temp_folder.h"

using eng::Event;

namespace {

namespace fs = std::filesystem;

// The six fields set here all differ from the defaults, so each has to come through the file to
// compare equal. `voice` and `rememberPlace` keep their defaults, which is why the start log
// expected further down says "Voice on" and "Remember where we were off".
Settings changedSettings() {
    Settings s;
    s.soundEffects = false;
    s.effectsVolume = 1;
    s.voiceVolume = 3;
    s.calmBalloons = true;
    s.biggerTouchAreas = true;
    s.readAloud = true;
    return s;
}

// A wrong title records a failure and still returns the first row, because the caller needs a
// valid reference; the test then runs on with that row.
const SettingRow& rowTitled(const std::string& title) {
    for (const SettingRow& row : kSettingRows)
        if (row.title == title) return row;
    ADD_FAILURE() << "no row " << title;
    return kSettingRows[0];
}

TEST(SettingsDocument, WhatIsWrittenReadsBackWhole) {
    for (const Settings& values : {Settings{}, changedSettings()}) {
        const settings_file::Parsed back = settings_file::parse(settings_file::format(values));
        EXPECT_EQ(back.values, values);
        EXPECT_EQ(back.reason, "");
        EXPECT_TRUE(back.read);
    }
    // The exact text is pinned, not only its meaning: keys in alphabetical order, an indent of two
    // spaces, the version among the settings and a newline at the end.
    EXPECT_EQ(settings_file::format(Settings{}),
              "{\n  \"biggerTouchAreas\": false,\n  \"calmBalloons\": false,\n  \"effectsVolume\": 4,\n"
              "  \"readAloud\": false,\n  \"rememberPlace\": false,\n  \"soundEffects\": true,\n  \"version\": 1,\n  "
              "\"voice\": true,\n"
              "  \"voiceVolume\": 4\n}\n");
}

// Each bad document gives the defaults for what it cannot give, the rest as it holds it, and
// one reason naming what was wrong.
TEST(SettingsDocument, EveryKindOfBadDocumentGivesTheDefaultsForWhatItCannotGive) {
    // `reason` holds no file name; that is put in front when the line is logged. `read` tells
    // whether the text gave an object to take values from, so it stays true when only single keys,
    // even the version, are wrong.
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
        bool read;
        Settings values;
    };
    // Expected where some other key is at fault: the good voice volume of 2 must survive its bad
    // neighbour.
    Settings voiceAtTwo;
    voiceAtTwo.voiceVolume = 2;
    // Expected where the fault lies in a volume or a switch that falls back to its default, with
    // calm balloons showing that the rest was still taken.
    Settings calm;
    calm.calmBalloons = true;
    // Text that is not valid JSON gives nothing, even for keys complete before the break: "cut
    // after a value" holds a whole voiceVolume of 2 and still yields 4. The "not text" row passes
    // its length because the zero byte would otherwise end the string after two bytes. In "two
    // wrong" the reasons come with voiceVolume first although the document has readAloud first, so
    // their order is not the document's.
    const Case cases[] = {
        {"empty", "", "is not valid JSON", false, {}},
        {"cut short", R"({"version": 1, "calmBalloons": tr)", "is not valid JSON", false, {}},
        {"cut after a value", R"({"version": 1, "voiceVolume": 2,)", "is not valid JSON", false, {}},
        {"not text", std::string("\xff\xfe\x00\x01", 4), "is not valid JSON", false, {}},
        {"a list", "[true, 4]", "does not hold a JSON object", false, {}},
        {"a number", "4", "does not hold a JSON object", false, {}},
        {"no version", R"({"voiceVolume": 2})", "has no version", true, voiceAtTwo},
        {"version as text", R"({"version": "1", "voiceVolume": 2})", "version is not a whole number", true, voiceAtTwo},
        {"volume too loud", R"({"version": 1, "effectsVolume": 5, "voiceVolume": 2})",
         "effectsVolume is not a whole number from 0 to 4", true, voiceAtTwo},
        {"volume below silent", R"({"version": 1, "effectsVolume": -1, "voiceVolume": 2})",
         "effectsVolume is not a whole number from 0 to 4", true, voiceAtTwo},
        {"volume not whole", R"({"version": 1, "voiceVolume": 2.5, "calmBalloons": true})",
         "voiceVolume is not a whole number from 0 to 4", true, calm},
        {"volume as text", R"({"version": 1, "voiceVolume": "4", "calmBalloons": true})",
         "voiceVolume is not a whole number from 0 to 4", true, calm},
        {"huge volume",
         R"({"version": 1, "voiceVolume": 1e400, "calmBalloons": true})",
         "is not valid JSON",
         false,
         {}},
        {"switch as a number", R"({"version": 1, "soundEffects": 0, "calmBalloons": true})",
         "soundEffects is not true or false", true, calm},
        {"two wrong", R"({"version": 1, "readAloud": null, "voiceVolume": 9, "calmBalloons": true})",
         "voiceVolume is not a whole number from 0 to 4, readAloud is not true or false", true, calm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const settings_file::Parsed parsed = settings_file::parse(c.text);
        EXPECT_EQ(parsed.reason, c.reason);
        EXPECT_EQ(parsed.read, c.read);
        EXPECT_EQ(parsed.values, c.values);
        // A missing or unreadable version does not count as newer; otherwise such a file could
        // never be written over.
        EXPECT_FALSE(parsed.newer);
    }
}

// Nothing is taken from a newer format, not even a key this game knows: calmBalloons is true in
// the text and false in the result.
TEST(SettingsDocument, ANewerVersionIsNotRead) {
    const settings_file::Parsed parsed = settings_file::parse(R"({"version": 2, "calmBalloons": true})");
    EXPECT_TRUE(parsed.newer);
    EXPECT_FALSE(parsed.read);
    EXPECT_EQ(parsed.values, Settings{});
    EXPECT_EQ(parsed.reason, "is of version 2, newer than this game's 1, and is left as it is");
}

// A game over a data folder, its "Settings" log lines taken as they come.
class KeptSettings : public ::testing::Test {
protected:
    // The path is taken at the call, so a test puts its file in place, or alters `dataDir`, before
    // it starts the game.
    void start() { game = std::make_unique<Game>(Game::Options{.data = dataDir.string()}); }
    // Taking the events empties them, so each call gives only the lines logged since the one
    // before.
    std::vector<std::string> settingsLog() { return logTexts(game->takeEvents(), "Settings"); }
    std::string file() const { return (dataDir / "settings.json").string(); }
    // The shared value is set first, since `changed` is handed only the row and finds the new
    // value in `settings`. This serves the on/off part of a row; volumes are not changed through
    // it.
    void change(const std::string& title, bool on) {
        const SettingRow& row = rowTitled(title);
        settings.*row.on = on;
        settings_file::changed(row);
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dataDir)) names.push_back(e.path().filename().string());
        return names;
    }

    // The order of these members matters: `dataDir` is built from `temp`, and the game, declared
    // last, is destroyed before the folder it works in. `dataDir` is only a path here; nothing has
    // made the folder yet.
    TempFolder temp;
    fs::path dataDir = temp.path() / "data";
    std::unique_ptr<Game> game;
};

TEST_F(KeptSettings, WithoutAFileNothingIsReadLoggedOrWritten) {
    start();
    EXPECT_EQ(settingsLog(), std::vector<std::string>{});
    EXPECT_EQ(settings, Settings{});
    // Both the running time and the closing of the game are given a chance to write before the
    // folder is looked for.
    game->wait(2);
    game.reset();
    EXPECT_FALSE(fs::exists(dataDir)) << "not even the folder is made";
}

TEST_F(KeptSettings, AFileReadAtStartIsInForceAndLoggedWithEveryValue) {
    temp.writeText("data/settings.json", settings_file::format(changedSettings()));
    start();
    EXPECT_EQ(settings, changedSettings());
    EXPECT_EQ(settingsLog(), std::vector<std::string>{"read " + file() +
                                                      ": Sound effects off, volume 1 of 4; Voice on, volume 3 of 4; "
                                                      "Calm balloons on; Bigger touch areas on; Read aloud on; "
                                                      "Remember where we were off"});
}

// A bad file is reported in one line with its name and reason, the game plays on with what it
// could read, and the file stays as it is until a grown-up changes a setting.
TEST_F(KeptSettings, ABadFileIsReportedOnceAndOverwrittenOnlyAtAChange) {
    const std::string bad = R"({"version": 1, "calmBalloons": true, "voiceVolume": 7})";
    temp.writeText("data/settings.json", bad);
    start();
    const std::vector<std::string> log = settingsLog();
    // The fault comes first, then the usual line with the values in force: calm balloons from the
    // file, and the default voice volume of 4 in place of the 7.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], file() +
                          " voiceVolume is not a whole number from 0 to 4; the game's own settings hold for what it "
                          "cannot give");
    EXPECT_EQ(log[1].substr(0, 5), "read ");
    EXPECT_TRUE(settings.calmBalloons);
    EXPECT_EQ(settings.voiceVolume, Settings::kFullVolume);
    game->wait(5);
    EXPECT_EQ(readBytes(file()), bad);

    change("Read aloud", true);
    EXPECT_EQ(settingsLog(), std::vector<std::string>{"Read aloud on"});
    // The rewritten file holds all the settings in force, so the bad 7 is gone and the next start
    // has nothing to report.
    const settings_file::Parsed now = settings_file::parse(readBytes(file()));
    EXPECT_EQ(now.reason, "");
    EXPECT_EQ(now.values, settings);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.json"}) << "no temporary file is left";
}

TEST_F(KeptSettings, AFileThatCannotBeReadIsReportedAndTheDefaultsHold) {
    // A folder in the file's place exists but cannot be read as a file, which sets this case apart
    // from a missing file, where nothing is logged.
    fs::create_directories(dataDir / "settings.json");
    start();
    EXPECT_EQ(settingsLog(), std::vector<std::string>{file() + " cannot be read: Is a directory; the game's own "
                                                               "settings hold"});
    EXPECT_EQ(settings, Settings{});
}

// Each change writes the whole file anew; a second run starts with it.
TEST_F(KeptSettings, AChangeIsWrittenAndTheNextRunStartsWithIt) {
    start();
    change("Calm balloons", true);
    change("Bigger touch areas", true);
    EXPECT_EQ(settingsLog(), (std::vector<std::string>{"Calm balloons on", "Bigger touch areas on"}));
    game.reset();
    // `settings` is shared and outlives the game, so it is put back to the defaults; the values
    // found after the second start can then come only from the file.
    settings = Settings{};
    start();
    EXPECT_TRUE(settings.calmBalloons);
    EXPECT_TRUE(settings.biggerTouchAreas);
    // One line means the file was read without a fault to report.
    EXPECT_EQ(settingsLog().size(), 1u);
}

// A data folder that cannot be made (here its place is a file) keeps every change for the run
// and says so once.
TEST_F(KeptSettings, AFolderThatCannotBeWrittenKeepsTheChangesForTheRunAndSaysSoOnce) {
    temp.writeText("data", "a file where the folder would be");
    // The data folder now lies beneath a plain file, so it cannot be created. This has to come
    // before the start, which hands the path to the game.
    dataDir /= "orvikit";
    start();
    change("Calm balloons", true);
    change("Read aloud", true);
    const std::vector<std::string> log = settingsLog();
    // Two changes give three lines: the notice follows the first change, and the second change
    // fails to be kept without repeating it.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "Calm balloons on");
    // Only the start and the end of the notice are compared, 49 and 24 characters; the part
    // between them is left open.
    EXPECT_EQ(log[1].substr(0, 49), "cannot keep the settings: cannot make the folder ");
    EXPECT_EQ(log[1].substr(log[1].size() - 24), "; they hold for this run");
    EXPECT_EQ(log[2], "Read aloud on");
    EXPECT_TRUE(settings.calmBalloons);
    EXPECT_TRUE(settings.readAloud);
}

TEST_F(KeptSettings, AFileOfANewerGameIsNeverWrittenOver) {
    // The value "very" would be a fault of its own in version 1. The log names only the version,
    // so the version is judged before the other keys.
    const std::string newer = R"({"version": 2, "calmBalloons": "very"})";
    temp.writeText("data/settings.json", newer);
    start();
    EXPECT_EQ(settingsLog(), std::vector<std::string>{file() + " is of version 2, newer than this game's 1, and is "
                                                               "left as it is; the game's own settings hold for "
                                                               "what it cannot give"});
    // The second change brings the values back to the defaults and is logged like the first, but
    // the notice comes once and the file keeps its bytes through both.
    change("Calm balloons", true);
    change("Calm balloons", false);
    EXPECT_EQ(settingsLog(), (std::vector<std::string>{"Calm balloons on",
                                                       "cannot keep the settings: " + file() +
                                                           " is of a newer game's format; they hold for this run",
                                                       "Calm balloons off"}));
    EXPECT_EQ(readBytes(file()), newer);
}

}  // namespace
