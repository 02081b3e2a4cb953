// Named documents kept across runs, such as "settings.json": files in the game's data folder on
// the desktop, the page's own storage in a browser. The engine holds the platform's store, if
// any; without one nothing is kept and nothing is read.
#pragma once

#include <string>

namespace eng {

class Storage {
public:
    struct Read {
        enum class State { Missing, Found, Failed };
        State state = State::Missing;
        std::string text;    // Found: the whole document
        std::string reason;  // Failed: why it could not be read
    };

    virtual ~Storage() = default;
    virtual Read read(const std::string& name) = 0;
    // Replaces the document whole, never leaving part of it: "" once kept, or why it was not.
    virtual std::string write(const std::string& name, const std::string& text) = 0;
    // Where the document is kept, as log lines name it.
    virtual std::string where(const std::string& name) const = 0;
};

}  // namespace eng
