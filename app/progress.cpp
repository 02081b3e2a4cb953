#include "app/progress.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/globals.h"
#include "app/progress_file.h"
#include "engine/engine.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId Title;
}  // namespace screens

namespace progress {

namespace {

constexpr const char* kTag = "Progress";

// "YYYY-MM-DD" of digits, a day of the calendar.
std::optional<std::chrono::sys_days> parseDay(const std::string& day) {
    if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
    const auto number = [&day](std::size_t from, std::size_t digits) {
        int n = 0;
        for (std::size_t i = from; i < from + digits; ++i) {
            if (day[i] < '0' || day[i] > '9') return -1;
            n = n * 10 + (day[i] - '0');
        }
        return n;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 0 || m < 0 || d < 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

// The time played since the last fold goes to today, in whole seconds; the rest waits for the
// next fold, so that nothing is lost in rounding.
void fold() {
    const double now = eng::Engine::get().time();
    Child* child = playing();
    if (family.playingSince < 0 || !child || child->name.empty()) {
        family.playingSince = family.playingSince < 0 ? -1 : now;
        return;
    }
    const double whole = std::floor(now - family.playingSince);
    if (whole < 1) return;
    family.playingSince += whole;
    const std::string today = eng::Engine::get().today();
    if (!parseDay(today)) return;
    Day& day = child->days[today];
    day.seconds = static_cast<int>(std::min<double>(day.seconds + whole, 24 * 60 * 60));
}

// Today's record of `child`, none when the platform's clock gives no day; days the report no
// longer shows are let go on the way.
Day* today(Child& child) {
    const std::string day = eng::Engine::get().today();
    const std::string first = dayBefore(day, kDaysShown - 1);
    if (first.empty()) return nullptr;
    std::erase_if(child.days, [&](const auto& entry) { return entry.first < first; });
    return &child.days[day];
}

}  // namespace

std::string dayBefore(const std::string& day, int days) {
    const auto date = parseDay(day);
    if (!date) return "";
    const std::chrono::year_month_day before{*date - std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(before.year()),
                  static_cast<unsigned>(before.month()), static_cast<unsigned>(before.day()));
    return text;
}

std::string weekday(const std::string& day) {
    static constexpr const char* kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const auto date = parseDay(day);
    if (!date) return "";
    return kNames[std::chrono::weekday(*date).c_encoding()];
}

Child* playing() {
    if (family.children.empty()) return &family.nobody;
    if (family.children.size() == 1) return &family.children.front();
    if (family.playing < 0 || family.playing >= static_cast<int>(family.children.size())) return nullptr;
    return &family.children[static_cast<std::size_t>(family.playing)];
}

void choose(int index) {
    fold();
    family.playing = index;
    // A child is named in the log by its place in the list, never by the name typed for it.
    if (const Child* child = playing(); child && !child->name.empty())
        eng::Engine::get().logLine(kTag, "child " + std::to_string(index + 1) + " plays");
}

Place* place() {
    if (!settings.rememberPlace) return nullptr;
    Child* child = playing();
    return child ? &child->place : nullptr;
}

void placeChanged() {
    fold();
    progress_file::save();
}

void count(Activity activity, bool right) {
    Child* child = playing();
    if (!child || child->name.empty()) return;
    fold();
    Day* day = today(*child);
    if (!day) return;
    Tally& tally = day->tallies[static_cast<std::size_t>(activity)];
    ++(right ? tally.right : tally.wrong);
    progress_file::save();
}

void screenOpened(ScreenId id) {
    fold();
    const bool play = id != screens::Title;
    if (play && family.playingSince < 0) family.playingSince = eng::Engine::get().time();
    if (!play) family.playingSince = -1;
    progress_file::save();
}

void flush() {
    fold();
    progress_file::save();
}

void placeGone(const std::string& what) {
    const std::string whose = family.children.empty() ? "kept" : "of child " + std::to_string(family.playing + 1);
    eng::Engine::get().logLine(
        kTag, "the place " + whose + " " + what + " no longer exists; the activity opens at its start");
}

Day sumDays(const Child& child, const std::string& today, int days) {
    Day sum;
    for (int back = 0; back < days; ++back) {
        const auto it = child.days.find(dayBefore(today, back));
        if (it == child.days.end()) continue;
        sum.seconds += it->second.seconds;
        for (std::size_t a = 0; a < kActivityCount; ++a) {
            sum.tallies[a].right += it->second.tallies[a].right;
            sum.tallies[a].wrong += it->second.tallies[a].wrong;
        }
    }
    return sum;
}

}  // namespace progress
