/*
 * Builds buttons by chained setters and turns touches into presses. A touch goes from pressEach or
 * pressFirst to press, which asks hits and usable before pressNow carries out what the setters
 * stored. Of the rules once, whenOpaque, whenShown and whenTagged the last one set counts, while a
 * condition given to when applies besides it.
 */
#include "app/button.h"

#include <cassert>
#include <utility>

#include "app/files_wait.h"
#include "app/screen.h"
#include "app/touch_area.h"
#include "engine/engine.h"

eng::ActionPtr pressSteps(PressStyle style, double times, const Screen& screen) {
    const auto by = [times](float factor) { return static_cast<float>(times * factor); };
    if (style == PressStyle::Pulse)
        return eng::Sequence(eng::ScaleTo(0.2f, by(screen.scalefactoravg)), eng::ScaleTo(0.2f, screen.scalefactoravg));
    const float smallX = by(screen.scalefactorx), smallY = by(screen.scalefactory);
    const auto screenScale = [&screen] { return eng::ScaleTo(0.2f, screen.scalefactorx, screen.scalefactory); };
    if (style == PressStyle::Dip) return eng::Sequence(eng::ScaleTo(0.2f, smallX, smallY), screenScale());
    return eng::Sequence(screenScale(), eng::ScaleTo(0.2f, smallX, smallY));
}

Button::Button(eng::Node* node, Screen& screen) : node_(node), screen_(&screen) { screen.addControl(node); }

Button& Button::moves(PressStyle style, double times) {
    // pressNow reads the screen through this pointer whenever a style is set, so a button made
    // without a screen must not get one.
    assert(screen_ && "press steps need the scale of the button's screen");
    style_ = style;
    times_ = times;
    return *this;
}

Button& Button::sound(std::string file) {
    sound_ = std::move(file);
    return *this;
}

Button& Button::silencesFirst() {
    silencesFirst_ = true;
    return *this;
}

Button& Button::calls(std::function<void()> call) {
    call_ = std::move(call);
    return *this;
}

Button& Button::goesTo(ScreenId to) {
    to_ = to;
    fade_ = true;
    return *this;
}

Button& Button::goesToWithoutFade(ScreenId to) {
    to_ = to;
    fade_ = false;
    return *this;
}

Button& Button::drawnIn(eng::Node* frame) {
    assert(screen_ && "a frame is named to the button's screen");
    screen_->addControl(node_, frame);
    return *this;
}

Button& Button::once(eng::Node* latch) {
    rule_ = Rule::Once;
    latch_ = latch ? latch : node_;
    return *this;
}

Button& Button::whenOpaque(int threshold) {
    rule_ = Rule::Opaque;
    ruleValue_ = threshold;
    return *this;
}

Button& Button::whenShown() {
    rule_ = Rule::Shown;
    return *this;
}

Button& Button::whenTagged(int tag) {
    rule_ = Rule::Tagged;
    ruleValue_ = tag;
    return *this;
}

Button& Button::when(std::function<bool()> condition) {
    condition_ = std::move(condition);
    return *this;
}

bool Button::hits(eng::Vec2 location) const { return touch_area::hits(*node_, location); }

bool Button::usable() const {
    if (condition_ && !condition_()) return false;
    switch (rule_) {
    case Rule::Always: return true;
    // The button itself only sets this tag; other code must give the latch another one before it
    // can be pressed again.
    case Rule::Once: return latch_->tag() != Screen::kTagPressed;
    case Rule::Opaque: return node_->opacity() >= ruleValue_ && node_->numberOfRunningActions() == 0;
    case Rule::Shown: return node_->scaleX() != 0;
    case Rule::Tagged: return node_->tag() == ruleValue_;
    }
    return false;
}

bool Button::press(eng::Vec2 location) {
    if (!hits(location) || !usable()) return false;
    pressNow();
    return true;
}

void Button::pressNow() {
    eng::Engine& engine = eng::Engine::get();
    // Tagged before the call, so that the call already finds the latch taken and may itself free
    // it with another tag.
    if (rule_ == Rule::Once) latch_->setTag(Screen::kTagPressed);
    if (silencesFirst_) engine.stopAllEffects();
    if (!sound_.empty()) engine.playEffect(sound_);
    // The button and its node are still used after this, so the call must leave both alive.
    if (call_) call_();
    if (style_) node_->runAction(pressSteps(*style_, times_, *screen_));
    if (to_) FilesWait::goTo(*to_, fade_, node_);
}

int pressEach(std::span<Button> buttons, eng::Vec2 location) {
    int pressed = 0;
    for (Button& button : buttons) pressed += button.press(location) ? 1 : 0;
    return pressed;
}

// The result points into the caller's buttons and holds only as long as they stay in place.
Button* pressFirst(std::span<Button> buttons, eng::Vec2 location) {
    for (Button& button : buttons)
        if (button.press(location)) return &button;
    return nullptr;
}
