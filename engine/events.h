// What the engine did that a test or a QA script may want to check afterwards: sounds, host
// calls, log lines, scene changes, opened links, asset faults. Recorded with the game time.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct Event {
    double t = 0;
    // "sound", "sound_stop", "sound_stop_all", "sound_pause_all", "sound_resume_all", "music_pause",
    // "music_resume", "host", "log", "scene", "url", "end", "asset_error"
    std::string kind{};
    std::string name{};    // sound, sound_stop: file; scene: screen class
    std::string method{};  // host
    std::string tag{};     // log
    std::string text{};    // log
    std::string url{};     // url
    std::string file{};    // asset_error
    std::string what{};    // asset_error
    bool fade = false;     // scene
    float volume = 1;      // sound: 0 (silent) to 1 (as recorded)
};

class EventLog {
public:
    void add(Event e) { events_.push_back(std::move(e)); }
    const std::vector<Event>& all() const { return events_; }
    // Hands out the events recorded since the last take and forgets them.
    std::vector<Event> take() {
        std::vector<Event> out;
        out.swap(events_);
        return out;
    }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace eng
