// The grown-ups' settings kept across runs as "settings.json" in the engine's storage: read once
// at start, written whole each time a grown-up changes one, and only then, so that a game whose
// settings nobody touched reads, writes and logs nothing. Every line it logs has the tag
// "Settings".
#pragma once

#include <string>

#include "app/setting_rows.h"
#include "app/settings.h"

namespace settings_file {

constexpr const char* kName = "settings.json";
constexpr int kVersion = 1;

// What a document gives: every value it holds rightly, the defaults for the rest, and why a part
// could not be used ("" when all of it could). `read`: the document is settings this game
// reads (a JSON object of its version); `newer`: a later game's format, left unread.
struct Parsed {
    Settings values;
    std::string reason;
    bool read = false;
    bool newer = false;
};
Parsed parse(const std::string& text);
// The document that holds `values`, as it is written.
std::string format(const Settings& values);
// "Sound effects on, volume 4 of 4" or "Calm balloons off".
std::string describe(const SettingRow& row, const Settings& values);

// At start: `settings` from the storage's document, if there is one; a missing one leaves them
// as they are. A document that cannot be used in full is logged with its reason; one that was
// read is logged with every value in force.
void load();
// After a grown-up changed `row` in `settings`: the change is logged and the settings are
// written. A write that fails leaves them in force for the run, said once in the log.
void changed(const SettingRow& row);

}  // namespace settings_file
