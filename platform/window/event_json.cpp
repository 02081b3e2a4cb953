/*
 * Builds one object per event, gathers those in a list beside the time, and leaves the text form
 * to a separate last step.
 */
#include "platform/window/event_json.h"

using nlohmann::json;

json eventToJson(const eng::Event& e) {
    json j{{"t", e.t}, {"kind", e.kind}};
    if (e.kind == "sound" || e.kind == "sound_stop") {
        j["name"] = e.name;
        // Only a sound played at another volume than its own says so: the rest stay as they were.
        if (e.volume != 1) j["volume"] = e.volume;
    } else if (e.kind == "host") {
        j["method"] = e.method;
    } else if (e.kind == "log") {
        j["tag"] = e.tag;
        j["text"] = e.text;
    } else if (e.kind == "scene") {
        j["name"] = e.name;
        j["fade"] = e.fade;
    } else if (e.kind == "url") {
        j["url"] = e.url;
    } else if (e.kind == "asset_error") {
        j["file"] = e.file;
        j["what"] = e.what;
    }
    return j;
}

json eventsToJson(double now, const std::vector<eng::Event>& events) {
    // Starts as an array, not the default null, so that no events give [] and not null.
    json list = json::array();
    for (const eng::Event& e : events) list.push_back(eventToJson(e));
    return {{"t", now}, {"events", std::move(list)}};
}

// Indent -1 puts in no line breaks, and those inside strings come out escaped; the caller adds the
// final newline.
std::string jsonLine(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }
