// The children's board of the grown-ups' corner: a row per child a grown-up added (its animal,
// which a tap changes; its name in a field a tap lets the grown-up type in; "What we did", which
// opens the child's report; "Remove", which asks once more before it removes), "Add a child"
// while there are fewer than four, and "Back", which returns to the corner's settings. Every
// change is kept at once (app/progress_file.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/button.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "menus/ChildReport.h"

class ChildrenBoard : public eng::Node {
public:
    using Closed = std::function<void()>;

    // A board drawn at the screen's scale factors (sx, sy) over the corner, which covers the
    // window at the origin. `closed` hears once that it goes, just before it leaves its parent.
    static std::unique_ptr<ChildrenBoard> create(float sx, float sy, Closed closed);

    // A lifted touch at `location` in the parent's coordinates.
    void touchEnded(eng::Vec2 location);
    // The back key: as Back; while a child's report is open, as the report's Back.
    void dismiss();

    // One child's row; the last row is the one being added while its name is still to be typed.
    struct Row {
        eng::Sprite* picture = nullptr;
        eng::Sprite* field = nullptr;  // the box the name is typed in
        eng::TextField* name = nullptr;
        eng::Sprite* reportButton = nullptr;
        eng::Label* reportLabel = nullptr;
        eng::Sprite* removeButton = nullptr;
        eng::Label* removeLabel = nullptr;
    };
    std::vector<Row> rows;
    eng::Sprite* panel = nullptr;
    eng::Label* hint = nullptr;  // with no child added: what the board is for
    eng::Sprite* addButton = nullptr;
    eng::Label* addLabel = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::Label* backLabel = nullptr;
    ChildReport* report = nullptr;  // a child's report while it is open

private:
    void build();
    // The rows anew from the family and from the child being added, if any.
    void showRows();
    // showRows on the next frame, then the keyboard on the row of a child being added.
    void refresh();
    // A name typed in row `i` is taken: a new child is added, a child renamed; an empty name
    // gives up the child being added and leaves an added one as it was.
    void takeName(std::size_t i);
    void takeNames();
    void close();

    float sx_ = 1, sy_ = 1;
    eng::Node* rowsNode_ = nullptr;  // holds the rows' nodes, made anew by showRows
    std::vector<Button> rowButtons_;
    std::vector<Button> buttons_;  // add, back
    bool adding_ = false;          // a row waits for a new child's name
    int addingAnimal_ = 1;
    bool attachNew_ = false;  // the next refresh gives the new row's name the keyboard
    int removing_ = -1;       // the child whose Remove asks to be tapped again; -1: none
    Closed closed_;
    bool done_ = false;
};
