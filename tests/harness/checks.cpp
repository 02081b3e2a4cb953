/*
 * The event helpers make one pass over a recorded list and copy out or count the matches, so
 * results keep the order of recording and the list stays unchanged. Kinds are compared as exact
 * strings, so a misspelt kind gives an empty list or zero rather than an error. Which field holds
 * the value depends on the kind: name, method, text or file.
 */
#include "harness/checks.h"

std::vector<std::string> sounds(const std::vector<eng::Event>& events) {
    std::vector<std::string> out;
    for (const eng::Event& e : events)
        if (e.kind == "sound") out.push_back(e.name);
    return out;
}

// Drops each play of the menu's sound wherever it falls, not just the first.
std::vector<std::string> exerciseSounds(const std::vector<eng::Event>& events) {
    std::vector<std::string> out;
    for (const eng::Event& e : events)
        if (e.kind == "sound" && e.name != "Select a level.mp3") out.push_back(e.name);
    return out;
}

// Sound a, a stop of all, then sound b gives a, stop, b; a plain sound_stop event leaves no entry.
std::vector<std::string> exerciseSoundTrail(const std::vector<eng::Event>& events) {
    std::vector<std::string> out;
    for (const eng::Event& e : events) {
        if (e.kind == "sound" && e.name != "Select a level.mp3") out.push_back(e.name);
        if (e.kind == "sound_stop_all") out.push_back("stop");
    }
    return out;
}

int countKind(const std::vector<eng::Event>& events, const std::string& kind) {
    int n = 0;
    for (const eng::Event& e : events) n += e.kind == kind;
    return n;
}

int countSound(const std::vector<eng::Event>& events, const std::string& name) {
    int n = 0;
    for (const eng::Event& e : events) n += e.kind == "sound" && e.name == name;
    return n;
}

std::vector<eng::Event> scenes(const std::vector<eng::Event>& events) {
    std::vector<eng::Event> out;
    for (const eng::Event& e : events)
        if (e.kind == "scene") out.push_back(e);
    return out;
}

std::vector<std::string> logTexts(const std::vector<eng::Event>& events, const std::string& tag) {
    std::vector<std::string> out;
    for (const eng::Event& e : events)
        if (e.kind == "log" && e.tag == tag) out.push_back(e.text);
    return out;
}

std::vector<AssetError> assetErrors(const std::vector<eng::Event>& events) {
    std::vector<AssetError> out;
    for (const eng::Event& e : events)
        if (e.kind == "asset_error") out.push_back({e.file, e.what});
    return out;
}

// A kind without a branch below gives an empty list even when such events were recorded; countKind
// counts any kind.
std::vector<std::string> kinds(const std::vector<eng::Event>& events, const std::string& kind) {
    std::vector<std::string> out;
    for (const eng::Event& e : events) {
        if (e.kind != kind) continue;
        if (kind == "sound" || kind == "sound_stop" || kind == "scene") out.push_back(e.name);
        if (kind == "host") out.push_back(e.method);
        if (kind == "log") out.push_back(e.text);
        if (kind == "asset_error") out.push_back(e.file);
    }
    return out;
}

std::vector<std::string> strings(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// Uses the world box, not the box in the parent's coordinates, so a scaled or moved layer is
// allowed for. The node must not be null.
eng::Vec2 centre(const eng::Node* n) { return n->worldBox().center(); }
