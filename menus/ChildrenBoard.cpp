/*
 * Shows and edits the children held in the global family, which is the only lasting state; the
 * rows are a throwaway picture of it. Touches run a button's action, which changes family, saves
 * it, and asks refresh to rebuild the rows on the next frame. A child being added lives outside
 * family, in adding_ and addingAnimal_, as one extra last row until its name is taken. Actions
 * that open, remove or leave something call takeNames first, so that text still in a field is
 * stored before the rows go.
 */
#include "menus/ChildrenBoard.h"

#include <string>

#include "app/globals.h"
#include "app/progress.h"
#include "app/progress_file.h"
#include "engine/engine.h"

using namespace eng;

namespace {

// Design points on the 1024 x 768 grid, on the corner's board: a row per child under the
// heading, its picture, its name's box and its two buttons in four columns; Add and Back at the
// foot where the corner has its own two buttons.
constexpr Vec2 kPanel{512, 384};
// Row i stands at 575 - 105 * i, so the first four rows are at 575, 470, 365 and 260.
constexpr float kFirstRowY = 575, kRowStep = 105;
constexpr float kPictureX = 100, kPictureScale = 0.75f;
constexpr float kFieldX = 360;
constexpr Size kFieldSize{380, 76};
// Leaves 380 - 24 = 356 points for a name.
constexpr float kFieldMargin = 24;  // the box's rim and a little room inside it
constexpr float kReportX = 655, kRemoveX = 855, kSmallScale = 0.8f;
constexpr Vec2 kHint{512, 420};
constexpr Vec2 kAdd{300, 108};
constexpr Vec2 kBack{724, 108};

constexpr float kNameSize = 38;
constexpr float kSmallSize = 27;
constexpr float kButtonSize = 42;
constexpr float kHintSize = 34;
constexpr Color kInk{40, 52, 92, 255};
constexpr Color kButtonInk{255, 255, 255, 255};
// Over the board while it is open.
constexpr int kReportZ = 10;

constexpr const char* kTag = "Progress";

std::string picture(int animal) { return "corner_child_" + std::to_string(animal) + ".png"; }

// The name without the spaces around it.
std::string trimmed(const std::string& text) {
    // Only the space character counts. For "  Ann " the first kept index is 2 and the last is 4,
    // so three characters are taken.
    const auto first = text.find_first_not_of(' ');
    // Empty or all-space text becomes "", which takeName treats as no name.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Children are named in the log by their place in the list, never by the name typed for them.
std::string childNumber(std::size_t i) { return "child " + std::to_string(i + 1); }

}  // namespace

// The scale factors and the callback are set before build, because build already places nodes with
// sx_ and sy_.
std::unique_ptr<ChildrenBoard> ChildrenBoard::create(float sx, float sy, Closed closed) {
    auto board = std::make_unique<ChildrenBoard>();
    board->sx_ = sx;
    board->sy_ = sy;
    board->closed_ = std::move(closed);
    board->build();
    log("ChildrenBoard", "opened");
    return board;
}

// Makes the nodes that last as long as the board; whatever depends on the family is left to
// showRows, which also decides whether Add is visible.
void ChildrenBoard::build() {
    panel = addChild(Sprite::create("corner_panel.png"));
    panel->setPosition(kPanel.x * sx_, kPanel.y * sy_);
    panel->setScale(sx_, sy_);

    const auto button = [&](Vec2 at, const char* words, Label*& label) {
        Sprite* s = addChild(Sprite::create("corner_button.png"));
        s->setPosition(at.x * sx_, at.y * sy_);
        s->setScale(sx_, sy_);
        label = addChild(Label::create(words, "BradBunR.ttf", kButtonSize));
        label->setColor(kButtonInk);
        label->setPosition(at.x * sx_, at.y * sy_);
        label->setScale(sx_, sy_);
        return s;
    };
    addButton = button(kAdd, "Add a child", addLabel);
    backButton = button(kBack, "Back", backLabel);
    buttons_.push_back(Button(addButton).when([this] { return addButton->isVisible(); }).calls([this] {
        // A name waiting in the new row is taken first, so that child's animal counts as taken in
        // the search below.
        takeNames();
        adding_ = true;
        // The first animal no child has yet.
        addingAnimal_ = 1;
        // With animals 1 and 3 in use this picks 2. If all are in use, addingAnimal_ stays 1 and
        // two children share an animal.
        for (int a = 1; a <= progress::kAnimals; ++a) {
            bool taken = false;
            for (const progress::Child& child : family.children) taken = taken || child.animal == a;
            if (!taken) {
                addingAnimal_ = a;
                break;
            }
        }
        attachNew_ = true;
        refresh();
    }));
    buttons_.push_back(Button(backButton).calls([this] {
        takeNames();
        close();
    }));
    showRows();
}

void ChildrenBoard::showRows() {
    // rows and rowButtons_ point at nodes under rowsNode_, so they are emptied together with it.
    if (rowsNode_) rowsNode_->removeFromParent();
    rowsNode_ = addChild(std::make_unique<Node>());
    rows.clear();
    rowButtons_.clear();
    // The pending child counts as a row, so it also takes up one of the kMostChildren places.
    const std::size_t count = family.children.size() + (adding_ ? 1 : 0);
    const auto place = [this](Node* n, Vec2 p, float k = 1) {
        n->setPosition(p.x * sx_, p.y * sy_);
        n->setScale(sx_ * k, sy_ * k);
    };
    const auto small = [&](float x, float y, const char* words, Label*& label) {
        Sprite* s = rowsNode_->addChild(Sprite::create("corner_small_button.png"));
        place(s, {x, y}, kSmallScale);
        label = rowsNode_->addChild(Label::create(words, "BradBunR.ttf", kSmallSize));
        label->setColor(kButtonInk);
        place(label, {x, y});
        return s;
    };
    for (std::size_t i = 0; i < count; ++i) {
        // False only for the pending row, whose index equals family.children.size().
        const bool added = i < family.children.size();
        const float y = kFirstRowY - kRowStep * static_cast<float>(i);
        Row& row = rows.emplace_back();
        const int animal = added ? family.children[i].animal : addingAnimal_;
        row.picture = rowsNode_->addChild(Sprite::create(picture(animal)));
        place(row.picture, {kPictureX, y}, kPictureScale);
        row.field = rowsNode_->addChild(Sprite::create("corner_field.png"));
        place(row.field, {kFieldX, y});
        auto field = TextField::create("Type a name", "BradBunR.ttf", kNameSize);
        field->setColor(kInk);
        field->setAlignment(TextField::HAlign::Center, TextField::VAlign::Center);
        field->setMaxLength(progress_file::kLongestName);
        field->setTouchSize({kFieldSize.width * sx_, kFieldSize.height * sy_});
        place(field.get(), {kFieldX, y});
        row.name = rowsNode_->addChild(std::move(field));
        // The stored name goes in before the handler is set, so filling the field does not run the
        // handler.
        if (added) row.name->insertText(family.children[i].name);
        row.name->setEventHandler([this, i](TextField* name, TextField::Event e) {
            // A name is as long as its box holds, within the longest a name may be.
            if (e == TextField::Event::Insert)
                while (!name->text().empty() && name->contentSize().width > kFieldSize.width - kFieldMargin)
                    name->deleteBackward();
            if (e != TextField::Event::Detach) return;
            takeName(i);
            refresh();
        });
        // A tap on the picture shows the child by the next animal.
        rowButtons_.push_back(Button(row.picture).calls([this, i, added] {
            int& a = added ? family.children[i].animal : addingAnimal_;
            // Steps through 1 to kAnimals: the last one gives 0 + 1 and starts again at 1.
            a = a % progress::kAnimals + 1;
            if (added) {
                Engine::get().logLine(kTag, childNumber(i) + " shown by animal " + std::to_string(a));
                progress_file::save();
            }
            refresh();
        }));
        // The pending row has nothing to report or remove, so its button pointers stay null.
        if (!added) continue;
        row.reportButton = small(kReportX, y, "What we did", row.reportLabel);
        row.removeButton = small(kRemoveX, y, removing_ == static_cast<int>(i) ? "Sure?" : "Remove", row.removeLabel);
        rowButtons_.push_back(Button(row.reportButton).calls([this, i] {
            takeNames();
            removing_ = -1;
            report = addChild(ChildReport::create(sx_, sy_, i,
                                                  [this] {
                                                      report = nullptr;
                                                      refresh();
                                                  }),
                              kReportZ);
        }));
        rowButtons_.push_back(Button(row.removeButton).calls([this, i] {
            // A pending child is appended at the end, so index i still means the same child
            // afterwards.
            takeNames();
            if (removing_ != static_cast<int>(i)) {
                // A child's place and days go with it: a second tap says so.
                removing_ = static_cast<int>(i);
            } else {
                removing_ = -1;
                family.children.erase(family.children.begin() + static_cast<std::ptrdiff_t>(i));
                const int gone = static_cast<int>(i);
                // playing is an index into the list, so it follows the erase: with child 2
                // playing, removing child 0 makes it 1, and removing child 2 itself makes it -1.
                if (family.playing == gone) family.playing = -1;
                else if (family.playing > gone) --family.playing;
                Engine::get().logLine(kTag, childNumber(i) + " removed");
                if (family.children.size() == 1) progress::choose(0);
                progress_file::save();
            }
            refresh();
        }));
    }
    // The previous hint went with the old rowsNode_.
    hint = nullptr;
    if (count == 0) {
        hint = rowsNode_->addChild(Label::create("Add a child to keep what each one does", "BradBunR.ttf", kHintSize));
        hint->setColor(kInk);
        place(hint, kHint);
    }
    const bool roomLeft = count < progress::kMostChildren;
    addButton->setVisible(roomLeft);
    addLabel->setVisible(roomLeft);
}

void ChildrenBoard::refresh() {
    // Next frame: the rows are not made anew inside the press or the field's event that asked.
    scheduleOnce("rows", 0, [this] {
        showRows();
        // adding_ is checked again because the name may have been taken since refresh was called.
        // While it is set there is at least one row and the last is the pending one.
        if (attachNew_ && adding_) rows.back().name->attach();
        attachNew_ = false;
    });
}

void ChildrenBoard::takeName(std::size_t i) {
    if (i >= rows.size() || !rows[i].name) return;
    const std::string name = trimmed(rows[i].name->text());
    if (i < family.children.size()) {
        // An emptied field keeps the stored name, and an unchanged one causes no save.
        if (name.empty() || name == family.children[i].name) return;
        family.children[i].name = name;
        Engine::get().logLine(kTag, childNumber(i) + " renamed");
        progress_file::save();
        return;
    }
    if (!adding_ || name.empty()) return;
    adding_ = false;
    progress::Child child;
    child.name = name;
    child.animal = addingAnimal_;
    // From here row i is an ordinary child, so a second takeName for the same row finds the name
    // equal and adds nothing.
    family.children.push_back(std::move(child));
    Engine::get().logLine(
        kTag, childNumber(family.children.size() - 1) + " added, shown by animal " + std::to_string(addingAnimal_));
    if (family.children.size() == 1) progress::choose(0);
    progress_file::save();
}

void ChildrenBoard::takeNames() {
    for (std::size_t i = 0; i < rows.size(); ++i) takeName(i);
    // A child whose name was never typed is not added.
    adding_ = false;
}

void ChildrenBoard::touchEnded(Vec2 location) {
    if (done_) return;
    if (report) return report->touchEnded(location);
    // Row buttons come before the reset below, so a second tap on Remove still finds its index in
    // removing_.
    if (pressFirst(rowButtons_, location)) return;
    // A tap elsewhere than on Remove's second ask leaves the child.
    if (removing_ >= 0) {
        removing_ = -1;
        refresh();
    }
    // The touch that cancels a removal can still press Add or Back.
    pressFirst(buttons_, location);
}

void ChildrenBoard::dismiss() {
    // With a report open only the report closes; the board stays.
    if (report) return report->dismiss();
    takeNames();
    close();
}

void ChildrenBoard::close() {
    if (done_) return;
    // Set before the callback, so a nested call returns at once. Leaving the parent comes last,
    // after the final use of a member.
    done_ = true;
    log("ChildrenBoard", "back");
    if (closed_) closed_();
    removeFromParent();
}
