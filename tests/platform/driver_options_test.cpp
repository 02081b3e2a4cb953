// The desktop command line: what each option sets, and the message for each bad one.
#include <gtest/gtest.h>

#include "platform/desktop/options.h"

namespace {

std::optional<DesktopOptions> parse(std::vector<std::string> args, std::string& error) {
    return parseOptions(args, error);
}

TEST(DriverOptions, DefaultsAreTheWindowOnThePackBesideTheGame) {
    std::string error;
    const auto o = parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_TRUE(o->assets.empty());
    EXPECT_EQ(o->size, (eng::Size{1024, 768}));
    EXPECT_FALSE(o->seed.has_value());
    EXPECT_TRUE(o->script.empty());
    EXPECT_TRUE(o->events.empty());
    EXPECT_TRUE(o->data.empty());
}

TEST(DriverOptions, EveryOptionSetsItsField) {
    std::string error;
    const std::string folder = ORVIKIT_SOURCE_DIR "/tests";
    const auto o = parse({"--headless", "--script", "s.txt", "--assets", folder, "--seed", "4294967295", "--size",
                          "1280x720", "--events", "e.jsonl", "--data", "not made yet", "--today", "2024-02-29"},
                         error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->assets, folder);
    EXPECT_EQ(o->seed, 4294967295u);
    EXPECT_EQ(o->size, (eng::Size{1280, 720}));
    EXPECT_EQ(o->events, "e.jsonl");
    EXPECT_EQ(o->data, "not made yet");
    EXPECT_EQ(o->today, "2024-02-29");
}

TEST(DriverOptions, SeedZeroIsASeed) {
    std::string error;
    const auto o = parse({"--seed", "0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 0u);
}

TEST(DriverOptions, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"script.txt"}, "unexpected argument script.txt"},
        {{"--headless", "--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed -1: not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed 4294967296: not a whole number from 0 to 4294967295"},
        {{"--seed", "12abc"}, "--seed 12abc: not a whole number from 0 to 4294967295"},
        {{"--size", "1024"}, "--size 1024: not WIDTHxHEIGHT in pixels (such as 1024x768)"},
        {{"--size", "0x768"}, "--size 0x768: not WIDTHxHEIGHT in pixels (such as 1024x768)"},
        {{"--size", "1024x-768"}, "--size 1024x-768: not WIDTHxHEIGHT in pixels (such as 1024x768)"},
        {{"--size", "1024x768x2"}, "--size 1024x768x2: not WIDTHxHEIGHT in pixels (such as 1024x768)"},
        {{"--size", " 1024x768"}, "--size  1024x768: not WIDTHxHEIGHT in pixels (such as 1024x768)"},
        {{"--assets", "no such folder"}, "--assets no such folder: not a folder"},
        {{"--headless", "--script", ""}, "--script needs a file name"},
        {{"--events", ""}, "--events needs a file name"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--data", ""}, "--data needs a folder name"},
        {{"--data", ORVIKIT_SOURCE_DIR "/README.md"}, "--data " ORVIKIT_SOURCE_DIR "/README.md: not a folder"},
        {{"--headless", "--today", "2023-02-29"}, "--today 2023-02-29: not a day as YYYY-MM-DD"},
        {{"--headless", "--today", "2027-1-5"}, "--today 2027-1-5: not a day as YYYY-MM-DD"},
        {{"--headless", "--today", "today"}, "--today today: not a day as YYYY-MM-DD"},
        {{"--today", "2027-01-05"}, "--today needs --headless"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
