// Touch and key listeners. Every live listener receives every event, topmost node first; the
// engine-wide input flag silences all of them while it is off.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;  // design units, window space (origin bottom-left)
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class Key { Back, Backspace, Other };

class Listener {
public:
    virtual ~Listener() = default;
    Node* owner() const { return owner_; }
    virtual void onTouch(TouchPhase, const Touch&) {}
    virtual void onKeyReleased(Key) {}

private:
    friend class Node;
    Node* owner_ = nullptr;
};

// The handler gets the list of touches of the event; a cancelled touch goes to `ended`.
class AllAtOnceTouchListener : public Listener {
public:
    using Handler = std::function<void(const std::vector<Touch>&)>;
    Handler began, moved, ended;
    void onTouch(TouchPhase phase, const Touch& touch) override;
};

// Per touch: `began` says whether it claims the touch, and only a claimed touch gets `moved`,
// `ended` and `cancelled`. Touches are not swallowed: other listeners still see them.
class OneByOneTouchListener : public Listener {
public:
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved, ended, cancelled;
    void onTouch(TouchPhase phase, const Touch& touch) override;

private:
    std::set<int> claimed_;
};

class KeyListener : public Listener {
public:
    std::function<void(Key)> released;
    void onKeyReleased(Key key) override {
        if (released) released(key);
    }
};

}  // namespace eng
