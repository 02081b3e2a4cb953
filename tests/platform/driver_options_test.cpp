// The desktop command line: what each option sets, the message for each bad one, and the README's
// synopsis and option table as the parser and its usage lines have them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "harness/readme.h"
#include "platform/desktop/options.h"

namespace {

// Taking the vector by value lets a test write its arguments as a braced list. A refusal is an
// empty optional with its message in the caller's error.
std::optional<DesktopOptions> parse(std::vector<std::string> args, std::string& error) {
    return parseOptions(args, error);
}

TEST(DriverOptions, DefaultsAreTheWindowOnThePackBesideTheGame) {
    std::string error;
    const auto o = parse({}, error);
    // Stops the test here when there is no value, since the lines below dereference it.
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_TRUE(o->assets.empty());
    // The outer parentheses are needed: the preprocessor would split the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(o->size, (eng::Size{1024, 768}));
    EXPECT_FALSE(o->seed.has_value());
    EXPECT_TRUE(o->script.empty());
    EXPECT_TRUE(o->events.empty());
    EXPECT_TRUE(o->data.empty());
}

TEST(DriverOptions, EveryOptionSetsItsField) {
    std::string error;
    // The source folder macro is a string literal, so the two join at compile time. The folder has
    // to exist, as --assets refuses a missing one; --data below takes a name that does not exist
    // yet.
    const std::string folder = ORVIKIT_SOURCE_DIR "/tests";
    // The values sit on the edges of what is taken: 4294967295 is the largest 32-bit seed, one
    // below a value refused further down, and 2024-02-29 exists only because 2024 is a leap year.
    // --script and --today also depend on --headless being there.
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
    // An empty optional never equals a value, so this tells a seed of 0 from no seed given.
    EXPECT_EQ(o->seed, 0u);
}

TEST(DriverOptions, BadOptionsAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Messages are compared whole, with the argument quoted as typed: the size with a leading
    // blank therefore shows two blanks after --size. For --data the refused path is an existing
    // file, not a missing folder.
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
        // Fresh for each case, so that a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// An option as written in the README and the usage lines: its name and its argument, if any.
struct Written {
    std::string name, argument;
    // Comparing the two lists of options further down needs this; name and argument must both
    // match.
    bool operator==(const Written&) const = default;
};

// Splits at the first blank: "--seed N" gives {"--seed", "N"}, while "--headless" has no blank and
// gets an empty argument.
Written written(const std::string& text) {
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return {text, ""};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

TEST(DriverOptions, TheReadmesSynopsisAndOptionTableAreTheParsersOwn) {
    std::vector<Written> table;
    for (const std::vector<std::string>& row : readmeTable("| option | meaning |")) {
        ASSERT_GE(row.size(), 2u);
        // The size is tested first, so front() and back() are never called on an empty cell. With
        // its backquotes "--seed N" is 10 characters, and the substr below keeps the 8 between
        // them.
        ASSERT_TRUE(row[0].size() > 2 && row[0].front() == '`' && row[0].back() == '`') << row[0];
        table.push_back(written(row[0].substr(1, row[0].size() - 2)));
    }
    ASSERT_FALSE(table.empty()) << "no option table in the README";

    std::istringstream usage(usageText());
    std::string synopsis;
    // The synopsis has to be read off first, because the loop expects every remaining line to be
    // an option.
    std::getline(usage, synopsis);
    std::vector<Written> listed;
    for (std::string line; std::getline(usage, line);) {
        ASSERT_TRUE(line.starts_with("  --")) << line;
        // Starts after the indent, which is itself two blanks. In "  --seed N  text" the gap is at
        // 10, so 8 characters from position 2 are kept. Without a gap, the count is so large that
        // substr takes the rest of the line.
        const auto gap = line.find("  ", 2);
        listed.push_back(written(line.substr(2, gap - 2)));
    }
    // Vectors compare in order, so the same options listed in another order fail too.
    EXPECT_EQ(listed, table) << "the usage lines and the README's table name other options";

    const std::vector<std::string> lines = readmeLines();
    const auto readme = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.starts_with("    orvikit ["); });
    ASSERT_NE(readme, lines.end()) << "no synopsis line in the README";
    EXPECT_EQ("usage: " + readme->substr(4), synopsis);

    // Each option of the table is one the parser takes, with a value of the kind its argument names.
    const std::map<std::string, std::string> values{
        {"FILE", "f.txt"}, {"DIR", ORVIKIT_SOURCE_DIR}, {"N", "7"}, {"WxH", "640x480"}, {"YYYY-MM-DD", "2027-01-05"}};
    for (const Written& option : table) {
        // --headless comes first because some options are refused without it. On its own turn it
        // is therefore passed twice, which the parser has to accept.
        std::vector<std::string> args{"--headless", option.name};
        if (!option.argument.empty()) {
            // An argument name without a sample value fails here by name, before at() could throw.
            ASSERT_TRUE(values.contains(option.argument)) << option.argument;
            args.push_back(values.at(option.argument));
        }
        std::string error;
        EXPECT_TRUE(parse(args, error)) << option.name << ": " << error;
    }
}

}  // namespace
