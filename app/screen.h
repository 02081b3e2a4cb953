// The common shape of every screen: a layer with the scale factors of the design grid, a touch
// listener of one of two kinds, the back key, the global input switch, scheduled member
// operations, and going to another screen. A screen states only what is particular to it.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/button.h"
#include "app/narrator.h"
#include "app/screen_id.h"
#include "engine/action.h"
#include "engine/engine.h"
#include "engine/layer.h"
#include "engine/sprite.h"

class Screen : public eng::Layer {
public:
    // Factory: a fresh layer of class S, initialised; nothing when its initialisation fails.
    template <class S>
    static std::unique_ptr<S> create() {
        auto layer = std::make_unique<S>();
        if (!static_cast<Screen*>(layer.get())->init()) return nullptr;
        return layer;
    }

    // Scene wrapper: an empty scene holding a fresh S as its only child at z-order 0.
    template <class S>
    static std::unique_ptr<eng::Scene> createScene() {
        return sceneOf([]() -> std::unique_ptr<Screen> { return create<S>(); });
    }

    // A fresh screen, or nothing when its initialisation fails.
    using Factory = std::unique_ptr<Screen> (*)();
    // An empty scene holding what `make` returns as its only child at z-order 0. The scene comes
    // first, then its screen: nodes are numbered in the order they are made.
    static std::unique_ptr<eng::Scene> sceneOf(Factory make);

    // The codes screens keep in a node's tag or opacity to remember its state.
    static constexpr int kTagPressed = 10;  // a menu button or tile already pressed: no second press
    static constexpr int kOpaque = 255;
    static constexpr int kDimmed = 155;            // an arrow at the end of its range: faint, not pressable
    static constexpr int kPressableOpacity = 250;  // arrows at or above it take a press
    static constexpr int kPlaced = 250;  // a sign or letter placed as the answer: not picked up again until reset

    // An image or sound name with one number in it, as "level3_%d.png".
    static std::string assetName(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

    float scalefactorx = 0;
    float scalefactory = 0;
    float scalefactoravg = 0;
    // One-by-one screens: the current touch in the layer's coordinates.
    eng::Vec2 touchPoint;

    // A control of this screen, a node a child presses or drags, and the button drawn around its
    // picture when it has one (0 for none); their touch areas are in app/touch_area.h.
    struct Control {
        int id;
        int frameId;
    };
    // Names `node` a control of this screen, drawn within `frame` when one is given. Every button
    // made over a screen's node does it; a screen does it for the items it lets a child drag.
    void addControl(const eng::Node* node, const eng::Node* frame = nullptr);
    // The control `node` is on this screen, or nothing.
    const Control* control(const eng::Node& node) const;

protected:
    // Read aloud: the screen says which line, the narrator says it. Its speaker button takes the
    // lifted touches of either listener before the screen's own handler does.
    Narrator narrator{*this};

    // Initialises the layer base; every screen's init starts with it.
    virtual bool init() { return true; }

    // Window size / design grid; the factors are 1 once the design resolution is set.
    void computeScaleFactors();

    // All-at-once: the handlers get the first touch of each event in the layer's coordinates; a
    // cancelled touch ends like a lifted finger.
    void registerAllAtOnceListener();
    // One-by-one: every handler first stores the touch in touchPoint; began claims every touch;
    // a cancelled touch is not handled.
    void registerOneByOneListener();
    // The key-released listener: the back key calls backKeyReleased, other keys do nothing.
    void registerKeyListener();

    virtual void touchBegan(eng::Vec2) {}
    virtual void touchMoved(eng::Vec2) {}
    virtual void touchEnded(eng::Vec2) {}
    virtual void backKeyReleased() {}

    // The global input switch; each screen names its own two operations for it.
    static void setInputSwitch(bool on) { eng::Engine::get().setInputEnabled(on); }

    // Goes to the screen `to` through the 0.5 s fade, or at once without one; when its files are
    // still on their way, once they are in.
    static void goTo(ScreenId to);
    static void goToWithoutFade(ScreenId to);

    // Calls member operation `op` once after `delay` seconds; a request for an operation that
    // is still pending is ignored. The operation itself is the key.
    template <class S>
    void callOnce(void (S::*op)(), float delay) {
        scheduleOnce(keyOf(op), delay, [this, op] { (static_cast<S*>(this)->*op)(); });
    }
    // Calls member operation `op` every `interval` seconds, first one interval from now.
    template <class S>
    void callEvery(void (S::*op)(), float interval) {
        schedule(keyOf(op), interval, [this, op] { (static_cast<S*>(this)->*op)(); });
    }

    // `times` a factor of the design grid, worked out in double and rounded once to float, as the
    // layouts write their relative scales.
    float factorX(double times) const { return static_cast<float>(times * scalefactorx); }
    float factorY(double times) const { return static_cast<float>(times * scalefactory); }
    float factorAvg(double times) const { return static_cast<float>(times * scalefactoravg); }
    // A design point scaled onto the window: x times scalefactorx and y times scalefactory, in float.
    eng::Vec2 scaled(eng::Vec2 point) const { return {point.x * scalefactorx, point.y * scalefactory}; }

    // A pressed button's two steps of 0.2 s (app/button.h).
    using Press = PressStyle;
    eng::ActionPtr pressScale(Press press, double times = 0.9) const { return pressSteps(press, times, *this); }

    // A button that rests flattened for 2 s, then stretches and squashes once: 2.4 s, for ever.
    eng::ActionPtr restingPulse() const;

    // Distinct numbers 1..range (range at least 1) in numbers[1..count]. A slot marked in `taken` keeps its number.
    // Each pass draws one number for every slot but keeps it only in the free ones, then frees
    // every later holder of a value already held, counting it in `freed`, and calls `afterPass`;
    // passes go on until one frees nothing.
    static void drawDistinct(std::span<int> numbers, std::span<bool> taken, int count, unsigned range, int& freed,
                             const std::function<void()>& afterPass = {});

    // The layouts' common case: a sprite of `file` added at z-order `z`, placed at the design
    // point (x, y) scaled onto the window, with the scale (scalefactorx, scalefactory).
    eng::Sprite* addScaledSprite(const std::string& file, float x, float y, int z = 0);

    // The same with the one uniform scale scalefactoravg.
    eng::Sprite* addUniformSprite(const std::string& file, float x, float y, int z = 0);

    // A full-screen picture: a sprite of `file` at z-order 0, at the centre of the window (half
    // its width and height, not multiplied by the factors), scaled (scalefactorx, scalefactory).
    eng::Sprite* addWindowBackground(const std::string& file);

    // A dragged item's pick-up: `location`, in the coordinates of the item's parent, lies in its
    // touch area (the item named with addControl).
    static bool grabs(const eng::Node* item, eng::Vec2 location);

    // The menus' touch log: the touch point as one debug line numbered by `counter`, which then
    // counts on.
    void logTouchPoint(std::int32_t& counter, eng::Vec2 location) const;

    // A debug log line under the screen's class name.
    void debugLog(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

    static void playEffect(const std::string& file) { eng::Engine::get().playEffect(file); }
    static void stopAllEffects() { eng::Engine::get().stopAllEffects(); }

private:
    std::vector<Control> controls_;

    template <class F>
    static std::string keyOf(F op) {
        std::string key(sizeof(op), '\0');
        std::memcpy(key.data(), &op, sizeof(op));
        return key;
    }
};
