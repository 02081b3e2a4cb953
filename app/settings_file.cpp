/*
 * Turns the settings into a JSON document and back, and moves that document between the engine's
 * storage and the shared `settings`. Reading, writing and logging all walk kSettingRows and reach
 * each value through the row's member pointers, so no setting is named here. load() also notes in
 * settingsFileLeftAlone whether the document is a newer game's, and changed() looks at that before
 * it writes, so load() has to run first.
 */
#include "app/settings_file.h"

#include <nlohmann/json.hpp>

#include "app/globals.h"
#include "engine/engine.h"

using nlohmann::json;

namespace settings_file {

namespace {

constexpr const char* kTag = "Settings";

void addReason(std::string& reasons, const std::string& reason) { reasons += (reasons.empty() ? "" : ", ") + reason; }

std::string everyValue(const Settings& values) {
    std::string all;
    for (const SettingRow& row : kSettingRows) all += (all.empty() ? "" : "; ") + describe(row, values);
    return all;
}

}  // namespace

Parsed parse(const std::string& text) {
    Parsed out;
    // Without exceptions (the browser's build has none): a malformed or cut document is discarded.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        out.reason = "is not valid JSON";
        return out;
    }
    // Valid JSON may still be an array or a bare number, which has no keys to look up below.
    if (!doc.is_object()) {
        out.reason = "does not hold a JSON object";
        return out;
    }
    // A missing or odd version (-1, 1.0 or "1") is only noted, and the rows are still read.
    // Comparing in 64 bits keeps a huge version from wrapping round to a small one.
    const auto version = doc.find("version");
    if (version == doc.end()) {
        addReason(out.reason, "has no version");
    } else if (!version->is_number_unsigned()) {
        addReason(out.reason, "version is not a whole number");
    } else if (version->get<std::uint64_t>() > static_cast<std::uint64_t>(kVersion)) {
        out.reason = "is of version " + version->dump() + ", newer than this game's " + std::to_string(kVersion) +
                     ", and is left as it is";
        out.newer = true;
        return out;
    }
    out.read = true;
    for (const SettingRow& row : kSettingRows) {
        // An absent key keeps its default without a reason. For {"version": 1, "voice": "yes",
        // "voiceVolume": 2}, voice stays on, its volume becomes 2 and the reason is "voice is not
        // true or false".
        if (const auto on = doc.find(row.key); on != doc.end()) {
            if (on->is_boolean()) out.values.*row.on = on->get<bool>();
            else addReason(out.reason, std::string(row.key) + " is not true or false");
        }
        // Such a row's `volume` is a null member pointer, which must not be applied to `values`.
        if (!row.volumeKey) continue;
        if (const auto volume = doc.find(row.volumeKey); volume != doc.end()) {
            if (volume->is_number_integer() && volume->get<std::int64_t>() >= 0 &&
                volume->get<std::int64_t>() <= Settings::kFullVolume)
                out.values.*row.volume = static_cast<int>(volume->get<std::int64_t>());
            else
                addReason(out.reason, std::string(row.volumeKey) + " is not a whole number from 0 to " +
                                          std::to_string(Settings::kFullVolume));
        }
    }
    return out;
}

std::string format(const Settings& values) {
    json doc = json::object();
    doc["version"] = kVersion;
    for (const SettingRow& row : kSettingRows) {
        doc[row.key] = values.*row.on;
        if (row.volumeKey) doc[row.volumeKey] = values.*row.volume;
    }
    // The library's plain json object sorts its keys, so the document is in alphabetical order,
    // not that of the rows.
    return doc.dump(2) + "\n";
}

std::string describe(const SettingRow& row, const Settings& values) {
    std::string text = std::string(row.title) + (values.*row.on ? " on" : " off");
    if (row.volume)
        text += ", volume " + std::to_string(values.*row.volume) + " of " + std::to_string(Settings::kFullVolume);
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
        eng::Engine::get().logLine(kTag, where + " " + read.reason + "; the game's own settings hold");
        return;
    case eng::Storage::Read::State::Found: break;
    }
    const Parsed parsed = parse(read.text);
    // Set ahead of the return for an unread document, since a newer one is exactly such a case.
    settingsFileLeftAlone = parsed.newer;
    if (!parsed.reason.empty())
        eng::Engine::get().logLine(kTag, where + " " + parsed.reason +
                                             "; the game's own settings hold for what it "
                                             "cannot give");
    if (!parsed.read) return;
    settings = parsed.values;
    eng::Engine::get().logLine(kTag, "read " + where + ": " + everyValue(settings));
}

// `row` serves only the log line; the document is made from the whole of `settings`, which must
// already hold the new value.
void changed(const SettingRow& row) {
    eng::Engine::get().logLine(kTag, describe(row, settings));
    eng::Storage* storage = eng::Engine::get().storage();
    if (!storage) return;
    std::string failure;
    if (settingsFileLeftAlone) failure = storage->where(kName) + " is of a newer game's format";
    else failure = storage->write(kName, format(settings));
    // Only the message is held back after the first failure; each later change still tries to
    // write.
    if (failure.empty() || settingsUnkeptLogged) return;
    settingsUnkeptLogged = true;
    eng::Engine::get().logLine(kTag, "cannot keep the settings: " + failure + "; they hold for this run");
}

}  // namespace settings_file
