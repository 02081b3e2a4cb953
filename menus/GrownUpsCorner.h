// The grown-ups' corner, which the grown-up's gate opens over the title screen: a board with a
// row per setting (its title, its switch and, where it has one, its volume in four steps), the
// "More games" button that opens the maker's store page, a "Back to the game" button and a
// "Children" button that opens the children's board (menus/ChildrenBoard.h) over it. A tap
// on a title or a switch turns the setting on or off, a tap on a step sets the volume; every
// change holds at once and is kept (app/settings_file.h). Back, the back key and a minute
// without a touch close it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/button.h"
#include "app/setting_rows.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "menus/ChildrenBoard.h"

class GrownUpsCorner : public eng::Node {
public:
    enum class Outcome { Back, MoreGames, TimedOut };
    using Closed = std::function<void(Outcome)>;

    static constexpr float kTimeout = 60;  // seconds without a touch before it closes
    static constexpr int kSteps = Settings::kFullVolume;

    // A corner drawn at the screen's scale factors (sx, sy) over a parent that covers the window
    // at the origin, showing `settings`. `closed` hears the outcome once, just before the corner
    // leaves its parent.
    static std::unique_ptr<GrownUpsCorner> create(float sx, float sy, Closed closed);

    // A lifted touch at `location` in the parent's coordinates.
    void touchEnded(eng::Vec2 location);
    // The back key: as the Back button; while the children's board is open, as its own Back.
    void dismiss();

    static const char* name(Outcome outcome);

    // The nodes of one setting's row: its title, its switch, its volume's steps when it has one.
    struct Row {
        const SettingRow* setting = nullptr;
        eng::Label* title = nullptr;
        eng::Sprite* toggle = nullptr;
        eng::Sprite* steps[kSteps] = {};  // steps[i] sets the volume to i + 1
    };
    std::vector<Row> rows;  // in the order of kSettingRows
    eng::Sprite* shade = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::Label* moreGamesLabel = nullptr;
    eng::Label* backLabel = nullptr;
    eng::Sprite* childrenButton = nullptr;  // opens the children's board
    eng::Label* childrenLabel = nullptr;
    ChildrenBoard* children = nullptr;  // the children's board while it is open

private:
    void build(float sx, float sy);
    void close(Outcome outcome);
    // Shows the row's setting as it stands now.
    void show(const Row& row);
    void toggle(const Row& row);
    void setVolume(const Row& row, int volume);
    // Another minute from now before the corner closes by itself.
    void restartTimeout();

    std::vector<Button> buttons_;  // every row's title, switch and steps, then the two buttons
    Closed closed_;
    bool done_ = false;
};
