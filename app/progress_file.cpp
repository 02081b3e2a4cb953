/*
 * Turns the family into lines of JSON and back, and carries that text between the game and the
 * engine's storage. load hands the stored text to parse, which notes faults in one reason string
 * and reads on, stopping only at a newer version. load then fills the shared family and
 * progressFile. save goes the other way through format and writes when the text differs from
 * progressFile.held. load has to run before the first save, because it sets what save goes by:
 * held, leftAlone, and the name and text to keep aside.
 */
#include "app/progress_file.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/globals.h"
#include "engine/engine.h"
#include "engine/utf8.h"

using nlohmann::json;
using progress::Child;
using progress::Day;
using progress::Family;
using progress::Place;

namespace progress_file {

namespace {

constexpr const char* kTag = "Progress";
// Longest number of seconds a day can hold.
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

void addReason(std::string& reasons, const std::string& reason) { reasons += (reasons.empty() ? "" : ", ") + reason; }

// A whole number from lo to hi at `key` of `object` into `out`; a value of another kind or out
// of range is left out and named in `reasons` with `where`.
void readNumber(const json& object, const char* key, std::int64_t lo, std::int64_t hi, int& out,
                const std::string& where, std::string& reasons) {
    // `out` is assigned only on success, so a missing or refused value leaves the default the
    // caller's struct began with.
    const auto it = object.find(key);
    if (it == object.end()) return;
    // The kind is tested before get, which cannot turn a string or an object into a number. 3.0 is
    // a floating-point value in JSON and is refused. An unsigned number too large for int64 turns
    // negative and falls below lo, which is 0 or 1 in these calls.
    if (it->is_number_integer() && it->get<std::int64_t>() >= lo && it->get<std::int64_t>() <= hi)
        out = static_cast<int>(it->get<std::int64_t>());
    else
        addReason(reasons, where + " " + key + " is not a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi));
}

// Ranges wider than any screen's, so that a place a screen cannot open is still read, and then
// forgotten by that screen with its own log line (a list that grew shorter, another pack).
constexpr std::int64_t kLargestPlace = 1000;

// A refused value stays 0, nothing remembered, while the other fields are still read. The caller
// keeps its child either way.
Place readPlace(const json& object, const std::string& where, std::string& reasons) {
    Place place;
    if (!object.is_object()) {
        addReason(reasons, where + " place is not a JSON object");
        return place;
    }
    readNumber(object, "spellingList", 0, 2, place.spellingList, where, reasons);
    if (const auto words = object.find("spellingWords"); words != object.end()) {
        // The size is tested before the elements are touched, because indexing a const array past
        // its end is undefined. The pair is taken whole or not at all: [5, -1] leaves both lists
        // at 0.
        if (words->is_array() && words->size() == 2 && (*words)[0].is_number_integer() &&
            (*words)[1].is_number_integer() && (*words)[0].get<std::int64_t>() >= 0 &&
            (*words)[1].get<std::int64_t>() >= 0 && (*words)[0].get<std::int64_t>() <= kLargestPlace &&
            (*words)[1].get<std::int64_t>() <= kLargestPlace) {
            // The file's array starts at list 1, the one in memory at an unused slot 0: [3, 7]
            // gives word 3 for list 1 and word 7 for list 2.
            place.spellingWords[1] = (*words)[0].get<int>();
            place.spellingWords[2] = (*words)[1].get<int>();
        } else {
            addReason(reasons, where + " spellingWords is not two whole numbers");
        }
    }
    readNumber(object, "letterPage", 0, kLargestPlace, place.letterPage, where, reasons);
    readNumber(object, "letter", 0, kLargestPlace, place.letter, where, reasons);
    readNumber(object, "numberPage", 0, kLargestPlace, place.numberPage, where, reasons);
    readNumber(object, "memoryBoard", 0, kLargestPlace, place.memoryBoard, where, reasons);
    return place;
}

// Zeros are left out, and readPlace gives 0 for a missing key, so the place comes back equal. A
// new field needs a line in both functions, or it is lost at the next start.
json placeJson(const Place& place) {
    json out = json::object();
    if (place.spellingList) out["spellingList"] = place.spellingList;
    // Both numbers are written as soon as one is set, because readPlace accepts only an array of
    // exactly two.
    if (place.spellingWords[1] || place.spellingWords[2])
        out["spellingWords"] = {place.spellingWords[1], place.spellingWords[2]};
    if (place.letterPage) out["letterPage"] = place.letterPage;
    if (place.letter) out["letter"] = place.letter;
    if (place.numberPage) out["numberPage"] = place.numberPage;
    if (place.memoryBoard) out["memoryBoard"] = place.memoryBoard;
    return out;
}

bool isDayName(const std::string& text) { return !progress::weekday(text).empty() && text.size() == 10; }

void readDays(const json& object, Child& child, const std::string& where, std::string& reasons) {
    if (!object.is_object()) {
        addReason(reasons, where + " days is not a JSON object");
        return;
    }
    for (const auto& [name, value] : object.items()) {
        const std::string at = where + " day " + name;
        // A bad day is skipped alone; the child's other days are still read.
        if (!isDayName(name) || !value.is_object()) {
            addReason(reasons, at + " is not a day");
            continue;
        }
        Day day;
        readNumber(value, "seconds", 0, kDaySeconds, day.seconds, at, reasons);
        // The loop goes by kActivities and not by the file's keys: an activity the file lacks
        // keeps a tally of 0, and an unknown key is passed over without a reason.
        for (std::size_t a = 0; a < progress::kActivityCount; ++a) {
            const progress::ActivityRow& row = progress::kActivities[a];
            const auto it = value.find(row.key);
            if (it == value.end()) continue;
            progress::Tally& tally = day.tallies[a];
            // The upper bound is what lets get<int> below take the value without narrowing it.
            const auto count = [](const json& v) {
                return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= INT32_MAX;
            };
            // The row decides the shape: "counting": [7, 2] is 7 right and 2 wrong, "memory": 3 is
            // 3 finished, and "memory": [3, 0] is refused.
            if (row.answers && it->is_array() && it->size() == 2 && count((*it)[0]) && count((*it)[1])) {
                tally.right = (*it)[0].get<int>();
                tally.wrong = (*it)[1].get<int>();
            } else if (!row.answers && count(*it)) {
                tally.right = it->get<int>();
            } else {
                addReason(reasons,
                          at + " " + row.key + (row.answers ? " is not two whole numbers" : " is not a whole number"));
            }
        }
        // The day is kept even when some of its values were refused; those stay 0.
        child.days[name] = day;
    }
}

json daysJson(const Child& child) {
    json out = json::object();
    for (const auto& [name, day] : child.days) {
        json d = json::object();
        // The seconds are written even when 0, so a day without tallies still has an entry and is
        // found again on reading.
        d["seconds"] = day.seconds;
        for (std::size_t a = 0; a < progress::kActivityCount; ++a) {
            const progress::ActivityRow& row = progress::kActivities[a];
            const progress::Tally& t = day.tallies[a];
            if (t == progress::Tally{}) continue;
            if (row.answers) d[row.key] = {t.right, t.wrong};
            else d[row.key] = t.right;
        }
        out[name] = d;
    }
    return out;
}

// One line after the first: a child, or the place of a game with no child added.
void readLine(const std::string& line, int number, Parsed& out) {
    const std::string where = "line " + std::to_string(number);
    const json doc = json::parse(line, nullptr, false);
    if (doc.is_discarded()) return addReason(out.reason, where + " is not valid JSON");
    if (!doc.is_object()) return addReason(out.reason, where + " does not hold a JSON object");
    const auto name = doc.find("name");
    // A line without a name can only give the place of the game's one player; without a place too
    // it is ignored, with no reason added. If several lines give such a place, the last one
    // counts.
    if (name == doc.end()) {
        if (const auto place = doc.find("place"); place != doc.end())
            out.family.nobody.place = readPlace(*place, where, out.reason);
        return;
    }
    // The length is counted in characters, not bytes, so a name with accented letters has the same
    // room as a plain one.
    if (!name->is_string() || name->get<std::string>().empty() ||
        eng::utf8::length(name->get<std::string>()) > static_cast<std::size_t>(kLongestName))
        return addReason(out.reason,
                         where + " name is not a name of 1 to " + std::to_string(kLongestName) + " characters");
    // The count is taken after the name has passed, so refused lines use up no place: with four
    // children read, the next valid one is turned away.
    if (out.family.children.size() == progress::kMostChildren)
        return addReason(out.reason, where + " is a child more than " + std::to_string(progress::kMostChildren));
    // From here on a fault costs only its own value: a child with animal 9 is kept with animal 1.
    Child child;
    child.name = name->get<std::string>();
    readNumber(doc, "animal", 1, progress::kAnimals, child.animal, where, out.reason);
    if (const auto place = doc.find("place"); place != doc.end()) child.place = readPlace(*place, where, out.reason);
    if (const auto days = doc.find("days"); days != doc.end()) readDays(*days, child, where, out.reason);
    out.family.children.push_back(std::move(child));
}

}  // namespace

Parsed parse(const std::string& text) {
    Parsed out;
    std::size_t start = 0;
    int number = 0;
    // Set at the first line that is not empty, whether or not it holds a version, so that only one
    // line is ever tested for it.
    bool versioned = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // For a last line without a line break this passes the end of the text and stops the loop.
        start = end + 1;
        ++number;
        // Empty lines are skipped but counted, so the numbers in the reasons match the file.
        if (line.empty()) continue;
        if (!versioned) {
            versioned = true;
            // Without exceptions (the browser's build has none): a malformed line is discarded.
            const json doc = json::parse(line, nullptr, false);
            // The parser stores a whole number without a minus sign as unsigned, so -1, 1.0 and
            // "1" do not pass as versions.
            const auto version = doc.is_object() ? doc.find("version") : doc.end();
            if (!doc.is_object() || version == doc.end() || !version->is_number_unsigned()) {
                // Not this game's first line: the lines are read as this version's, as far as
                // they can be.
                addReason(out.reason, "has no version on its first line");
                // A file that lost its first line may begin with a child, who is still read.
                if (!doc.is_discarded() && doc.is_object() && doc.contains("name")) readLine(line, number, out);
                continue;
            }
            // Compared as 64-bit values, so a very large version is not cut down to a small one.
            // With kVersion 1, a file of version 2 returns here with an empty family.
            if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kVersion)) {
                out.newer = true;
                out.version = version->get<std::uint64_t>();
                out.reason = "is of version " + version->dump() + ", newer than this game's " +
                             std::to_string(kVersion);
                return out;
            }
            continue;
        }
        readLine(line, number, out);
    }
    // Reached with a text of line breaks alone; an entirely empty text gives no reason.
    if (!versioned && !text.empty()) addReason(out.reason, "has no version on its first line");
    return out;
}

// save compares these texts, so equal families must give equal ones: json sorts its keys and the
// days lie in a sorted map. dump escapes line breaks inside strings, which keeps each child on one
// line.
std::string format(const Family& family) {
    std::string text = json{{"version", kVersion}}.dump() + "\n";
    for (const Child& child : family.children) {
        json line = json::object();
        line["name"] = child.name;
        line["animal"] = child.animal;
        line["place"] = placeJson(child.place);
        line["days"] = daysJson(child);
        text += line.dump() + "\n";
    }
    if (family.nobody.place != Place{}) text += json{{"place", placeJson(family.nobody.place)}}.dump() + "\n";
    return text;
}

void load() {
    eng::Storage* storage = eng::Engine::get().storage();
    if (!storage) return;
    const eng::Storage::Read read = storage->read(kName);
    const std::string where = storage->where(kName);
    switch (read.state) {
    case eng::Storage::Read::State::Missing: return;
    case eng::Storage::Read::State::Failed:
        // What cannot be read cannot be kept aside either: it is not written over this run.
        progressFile.leftAlone = true;
        eng::Engine::get().logLine(kTag, where + " " + read.reason + "; the game starts with no child added");
        return;
    case eng::Storage::Read::State::Found: break;
    }
    Parsed parsed = parse(read.text);
    if (!parsed.reason.empty()) {
        // Version 2 is kept as "progress.jsonl.v2", a faulty file as "progress.jsonl.damaged".
        // Only the name and the raw text are stored here; save writes the copy.
        progressFile.asideName = parsed.newer ? std::string(kName) + ".v" + std::to_string(parsed.version)
                                              : std::string(kName) + ".damaged";
        progressFile.asideText = read.text;
        eng::Engine::get().logLine(kTag, where + " " + parsed.reason + "; it is kept as " +
                                             storage->where(progressFile.asideName) +
                                             " before this game writes its own");
    }
    if (!parsed.newer) {
        // Who is playing is not in the file, so `playing` and `playingSince` are left as they are.
        family.children = std::move(parsed.family.children);
        family.nobody = std::move(parsed.family.nobody);
    }
    // What the storage holds, as this game writes it: only a change of it is written, and a
    // file read as far as it could be is not written over for its faults alone.
    progressFile.held = format(family);
    if (parsed.newer) return;
    eng::Engine::get().logLine(kTag, "read " + where + ": " + std::to_string(family.children.size()) +
                                         (family.children.size() == 1 ? " child" : " children"));
    if (family.children.size() == 1) progress::choose(0);
}

void save() {
    eng::Storage* storage = eng::Engine::get().storage();
    if (!storage) return;
    const std::string text = format(family);
    // A file nobody wrote stays unwritten until there is something in it.
    if (text == progressFile.held || (progressFile.held.empty() && text == format(Family{}))) return;
    std::string failure;
    // A failure set here skips both writes below and goes straight to the log.
    if (progressFile.leftAlone) failure = storage->where(kName) + " could not be read and is left as it is";
    // The copy goes first: if it fails, the old file is not written over. Its name is cleared only
    // on success, so the next save that has a change tries again.
    if (failure.empty() && !progressFile.asideName.empty()) {
        failure = storage->write(progressFile.asideName, progressFile.asideText);
        if (failure.empty()) progressFile.asideName.clear();
    }
    if (failure.empty()) failure = storage->write(kName, text);
    if (failure.empty()) {
        // Updated only after a successful write; otherwise the text still differs and the next
        // save repeats the attempt.
        progressFile.held = text;
        return;
    }
    if (progressFile.unkeptLogged) return;
    progressFile.unkeptLogged = true;
    eng::Engine::get().logLine(kTag, "cannot keep the children's progress: " + failure + "; it holds for this run");
}

}  // namespace progress_file
