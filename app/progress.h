// What the game keeps of the children who play it: the children a grown-up added in the corner
// (each with a name and an animal), the one playing now, where each left every activity and what
// each did day by day. The family lives in the game's shared variables (app/globals.h) and is
// kept as "progress.jsonl" (app/progress_file.h) once there is something to keep.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/screen_id.h"

namespace progress {

// The activities a grown-up sees in the report, in the order it shows them.
enum class Activity { Counting, Addition, Subtraction, Comparison, Patterns, Ordering, Spelling, Memory, Letters };

struct ActivityRow {
    Activity activity;
    const char* key;    // its name in progress.jsonl
    const char* title;  // as the report shows it
    bool answers;       // counts right and wrong answers; otherwise the things finished
};

inline constexpr ActivityRow kActivities[] = {
    {Activity::Counting, "counting", "Counting", true},
    {Activity::Addition, "addition", "Addition", true},
    {Activity::Subtraction, "subtraction", "Subtraction", true},
    {Activity::Comparison, "comparison", "Comparing", true},
    {Activity::Patterns, "patterns", "Patterns", true},
    {Activity::Ordering, "ordering", "Ordering", true},
    {Activity::Spelling, "spelling", "Words spelled", false},
    {Activity::Memory, "memory", "Boards finished", false},
    {Activity::Letters, "letters", "Letters traced", false},
};
inline constexpr std::size_t kActivityCount = std::size(kActivities);

// Right and wrong answers; an activity without answers counts what was finished in `right`.
struct Tally {
    int right = 0;
    int wrong = 0;
    bool operator==(const Tally&) const = default;
};

// One day of one child: the seconds played and a tally per activity, in kActivities' order.
struct Day {
    int seconds = 0;
    std::array<Tally, kActivityCount> tallies{};
    bool operator==(const Day&) const = default;
};

// Where a child left each activity; 0 where nothing is remembered, which opens at the start.
struct Place {
    int spellingList = 0;                   // 1 or 2, the list last played
    std::array<int, 3> spellingWords = {};  // [list]: the word shown last, 1..the list's length
    int letterPage = 0;                     // 1..4: the letter menu's page shown last
    int letter = 0;                         // 1..26: the letter chosen last
    int numberPage = 0;                     // 1 or 2: the number menu's page shown last
    int memoryBoard = 0;                    // 1..4: the board chosen last
    bool operator==(const Place&) const = default;
};

inline constexpr int kAnimals = 8;  // the pictures "corner_child_1.png" to "corner_child_8.png"

struct Child {
    std::string name;  // typed by a grown-up; "" for the game's one player when none was added
    int animal = 1;    // 1..kAnimals
    Place place;
    std::map<std::string, Day> days;  // by "YYYY-MM-DD"; only the days the report shows are kept
    bool operator==(const Child&) const = default;
};

inline constexpr std::size_t kMostChildren = 4;
inline constexpr int kDaysShown = 7;  // the report's days: today and the six before it

// The children added, the one playing and the place kept when no child was added.
struct Family {
    std::vector<Child> children;
    Child nobody;      // the player of a game with no child added: only a place, never counts
    int playing = -1;  // index into children; -1: none chosen yet
    // The engine's time from which play is not yet added to today; -1 on the title screen.
    double playingSince = -1;
    // Equal when they keep the same: the children and the place, not who plays this run.
    bool operator==(const Family& o) const { return children == o.children && nobody == o.nobody; }
};

// The day `days` before "YYYY-MM-DD" `day` (negative: after), as "YYYY-MM-DD"; "" when `day` is
// not a day.
std::string dayBefore(const std::string& day, int days);
// The short name of the day's weekday, "Mon" to "Sun"; "" when it is not a day.
std::string weekday(const std::string& day);

// The child playing now: the chosen child, the one child when only one was added, or with no
// child added the game's one player; none while two or more children wait to be chosen.
Child* playing();
// The child at `index` starts playing; with one child added it is chosen by itself.
void choose(int index);
// The place of the child playing when "Remember where we were" is on; else none, and screens
// open at their start.
Place* place();
// After a screen changed the place: it is kept.
void placeChanged();
// A moment the events show: a right or wrong answer, or something finished (`right` true).
void count(Activity activity, bool right = true);
// A screen was asked for: the time played so far is added to today, and it is kept; the title
// screen is not play.
void screenOpened(ScreenId id);
// The game leaves the foreground: what is not kept yet is kept.
void flush();
// A child's place that a screen cannot open (a list shorter than the word, another pack): it is
// forgotten with one log line and the screen opens at its start.
void placeGone(const std::string& what);

// A child's days from `from` back over kDaysShown days summed: [0] today, [1] the week.
Day sumDays(const Child& child, const std::string& today, int days);

}  // namespace progress
