// What one child did, as the grown-ups' corner shows it: the minutes played on each of the last
// seven days as bars, and beside them, for today or for the seven days, a bar per activity of
// its right (green) and wrong (orange) answers or of what was finished (blue), each with its
// number. "Clear" (tapped twice) forgets the child's days; "Back" returns to the children.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "app/button.h"
#include "app/progress.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"

class ChildReport : public eng::Node {
public:
    using Closed = std::function<void()>;

    // The report of child `child` of the family, drawn at the screen's scale factors (sx, sy)
    // over the children's board. `closed` hears once that it goes.
    static std::unique_ptr<ChildReport> create(float sx, float sy, std::size_t child, Closed closed);

    void touchEnded(eng::Vec2 location);
    void dismiss() { close(); }

    // A day's bar of minutes, [0] six days ago to [6] today.
    struct DayBar {
        eng::Sprite* bar = nullptr;
        eng::Label* minutes = nullptr;
        eng::Label* weekday = nullptr;
    };
    // An activity's row: its title, its bars and their numbers.
    struct ActivityBar {
        eng::Label* title = nullptr;
        eng::Sprite* right = nullptr;  // right answers, or what was finished
        eng::Sprite* wrong = nullptr;  // none for an activity without answers
        eng::Label* rightCount = nullptr;
        eng::Label* wrongCount = nullptr;
    };
    DayBar days[progress::kDaysShown];
    ActivityBar activities[progress::kActivityCount];
    eng::Label* heading = nullptr;
    eng::Sprite* todayButton = nullptr;
    eng::Sprite* weekButton = nullptr;
    eng::Sprite* clearButton = nullptr;
    eng::Label* clearLabel = nullptr;
    eng::Sprite* backButton = nullptr;
    bool week = false;  // the activities show the seven days; else today

private:
    void build();
    // The bars and numbers as the child's days stand now.
    void show();
    void close();

    float sx_ = 1, sy_ = 1;
    std::size_t child_ = 0;
    eng::Node* content_ = nullptr;  // the heading, bars and numbers, made anew by show
    std::vector<Button> buttons_;
    bool clearing_ = false;  // Clear asks to be tapped again
    Closed closed_;
    bool done_ = false;
};
