// A pressable picture or label: the node it shows, when it takes a press (in the tag and opacity
// codes the screens keep), and what a press does. A screen keeps its buttons and hands each touch
// to them; the button does the hit test (in the node's touch area, app/touch_area.h), the click,
// the two-step scale and the change of screen.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/screen_id.h"
#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/node.h"

class Screen;

// A pressed button's two steps of 0.2 s: Dip shrinks it to `times` the screen scale (x, y) and
// restores that scale; Settle restores the screen scale and leaves it shrunk to `times`; Pulse
// takes it to `times` the uniform scalefactoravg and back.
enum class PressStyle { Dip, Settle, Pulse };

// The steps of `style` at the scale factors of `screen`, read now.
eng::ActionPtr pressSteps(PressStyle style, double times, const Screen& screen);

class Button {
public:
    Button() = default;
    // A button over `node`, which its screen owns and names one of its controls; `screen` gives
    // the scale its press steps use. As made it takes every press, plays "click.mp3" and does
    // nothing more.
    Button(eng::Node* node, Screen& screen);
    // A button outside any screen: it never moves when pressed; a bigger touch area grows and gives
    // way to the screens' controls, which do not know of it.
    explicit Button(eng::Node* node) : node_(node) {}

    // What a press does, in this order: the latch's tag, the stop of every sound, the click, the
    // call, the press steps, the change of screen. Each returns the button.
    Button& moves(PressStyle style, double times = 0.9);
    Button& sound(std::string file);  // "" for a silent press
    Button& silencesFirst();          // every sound playing is stopped before the click
    Button& calls(std::function<void()> call);
    Button& goesTo(ScreenId to);
    Button& goesToWithoutFade(ScreenId to);
    // The picture sits on `frame`, a button drawn around it: a bigger touch area covers it too.
    Button& drawnIn(eng::Node* frame);

    // When it takes a press. One rule, and besides it any condition of the screen's own.
    // once: not while `latch` (the button's own node when nothing) holds kTagPressed, which a
    // press puts there; several buttons sharing one latch take one press between them.
    Button& once(eng::Node* latch = nullptr);
    // whenOpaque: its opacity at least `threshold` and no action running on it, so that a
    // dimmed button and one still in its press steps take none.
    Button& whenOpaque(int threshold);
    // whenShown: its x scale is not 0; a box of scale 0 still contains the point it sits on.
    Button& whenShown();
    // whenTagged: its tag equals `tag`.
    Button& whenTagged(int tag);
    Button& when(std::function<bool()> condition);

    eng::Node* node() const { return node_; }
    // `location`, in the coordinates of the node's parent, lies in the node's touch area: its
    // bounding box unless the touch areas are bigger.
    bool hits(eng::Vec2 location) const;
    bool usable() const;
    // When `location` hits the button and it is usable: the press, and true.
    bool press(eng::Vec2 location);
    // The press itself, without asking.
    void pressNow();

private:
    enum class Rule { Always, Once, Opaque, Shown, Tagged };

    eng::Node* node_ = nullptr;
    Screen* screen_ = nullptr;
    Rule rule_ = Rule::Always;
    int ruleValue_ = 0;
    eng::Node* latch_ = nullptr;
    std::function<bool()> condition_;
    std::optional<PressStyle> style_;
    double times_ = 0.9;
    std::string sound_ = "click.mp3";
    bool silencesFirst_ = false;
    std::function<void()> call_;
    std::optional<ScreenId> to_;
    bool fade_ = true;
};

// One row of a menu's table of tiles: where the tile stands on the design grid, the picture it
// shows and the screen it opens. The id is held by reference, so that a table can be a constant
// naming ids that only the registry of screens defines.
struct MenuTile {
    eng::Vec2 place;
    const char* picture;
    const ScreenId& opens;
};

// Routing of one touch to a screen's buttons. pressEach tests every button in order and presses
// each that takes it, so that one press can change what the later ones see; it returns how many
// were pressed. pressFirst presses only the first in order that takes the touch, or none.
int pressEach(std::span<Button> buttons, eng::Vec2 location);
Button* pressFirst(std::span<Button> buttons, eng::Vec2 location);
