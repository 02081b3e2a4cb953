#include "harness/checks.h"

std::vector<std::string> sounds(const std::vector<eng::Event>& events) {
    std::vector<std::string> out;
    for (const eng::Event& e : events)
        if (e.kind == "sound") out.push_back(e.name);
    return out;
}

std::vector<std::string> strings(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

eng::Vec2 centre(const eng::Node* n) { return n->worldBox().center(); }
