// The family (app/progress.h) kept across runs as "progress.jsonl" in the engine's storage,
// beside the settings: a first line with the version, then one line per child and one for the
// place of a game with no child added. One line per child means a damaged or cut file loses only
// the lines it spoils. Read once at start; written whole each time what it holds changes, and
// only then, so that a game with no child added and "Remember where we were" off reads, writes
// and logs nothing. Every line it logs has the tag "Progress".
#pragma once

#include <string>

#include "app/progress.h"

namespace progress_file {

constexpr const char* kName = "progress.jsonl";
constexpr int kVersion = 1;
// Longest name a grown-up can type, in characters.
constexpr int kLongestName = 16;

// What a document gives: every line it holds rightly, and why a part could not be used ("" when
// all of it could). `newer`: of a later game's format (its version in `version`), left unread.
struct Parsed {
    progress::Family family;
    std::string reason;
    bool newer = false;
    unsigned long long version = 0;
};
Parsed parse(const std::string& text);
// The document that holds `family`, as it is written.
std::string format(const progress::Family& family);

// At start: the family from the storage's document, if there is one. A document that cannot be
// used in full is logged once with its reason and kept aside under another name before it is
// first written over; one of a newer version is read not at all; one that cannot be read at all
// is not written over this run.
void load();
// Writes the family when it differs from what the storage holds. A write that fails leaves the
// family in force for the run, said once in the log.
void save();

}  // namespace progress_file
