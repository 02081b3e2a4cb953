/*
 * Carries the shared work of the screens: scaling from the design grid to the window, turning
 * input into calls of the virtual handlers, placing sprites, drawing distinct numbers and keeping
 * the list of controls. computeScaleFactors has to run before the sprite helpers and restingPulse,
 * because the factors start at 0 and would shrink everything to nothing. The listeners convert
 * touches to the layer's coordinates and offer a lifted one to the narrator before the screen.
 */
#include "app/screen.h"

#include <cassert>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "app/files_wait.h"
#include "app/touch_area.h"
#include "engine/input.h"

// The design grid is 1024 by 768. A window of 1280 by 768 gives 1.25 across, 1 down and an average
// of 1.125.
void Screen::computeScaleFactors() {
    const eng::Size win = eng::Engine::get().winSize();
    scalefactorx = win.width / 1024.0f;
    scalefactory = win.height / 768.0f;
    scalefactoravg = (scalefactorx + scalefactory) / 2.0f;
}

void Screen::registerAllAtOnceListener() {
    auto listener = std::make_unique<eng::AllAtOnceTouchListener>();
    // Only the first touch counts, and the list must not be empty. The handlers capture `this`, so
    // the listener must not outlive the screen.
    auto first = [this](const std::vector<eng::Touch>& touches) {
        return convertToNodeSpace(touches.front().location);
    };
    listener->began = [this, first](const auto& touches) { touchBegan(first(touches)); };
    listener->moved = [this, first](const auto& touches) { touchMoved(first(touches)); };
    listener->ended = [this, first](const auto& touches) {
        // The narrator's answer is not looked at: touchEnded runs even when the speaker button was
        // hit.
        narrator.pressSpeaker(first(touches));
        touchEnded(first(touches));
    };
    addListener(std::move(listener));
}

void Screen::registerOneByOneListener() {
    auto listener = std::make_unique<eng::OneByOneTouchListener>();
    listener->began = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.location);
        touchBegan(touchPoint);
        return true;
    };
    listener->moved = [this](const eng::Touch& t) {
        touchPoint = convertToNodeSpace(t.location);
        touchMoved(touchPoint);
    };
    listener->ended = [this](const eng::Touch& t) {
        // touchPoint keeps this position after the finger is lifted, until the next touch.
        touchPoint = convertToNodeSpace(t.location);
        narrator.pressSpeaker(touchPoint);
        touchEnded(touchPoint);
    };
    addListener(std::move(listener));
}

void Screen::registerKeyListener() {
    auto listener = std::make_unique<eng::KeyListener>();
    listener->released = [this](eng::Key key) {
        if (key == eng::Key::Back) backKeyReleased();
    };
    addListener(std::move(listener));
}

std::unique_ptr<eng::Scene> Screen::sceneOf(Factory make) {
    auto scene = std::make_unique<eng::Scene>();
    // When make returns nothing the caller still gets a scene, an empty one, and not null.
    if (auto layer = make()) scene->addChild(std::move(layer), 0);
    return scene;
}

void Screen::goTo(ScreenId to) { FilesWait::goTo(to, true); }

void Screen::goToWithoutFade(ScreenId to) { FilesWait::goTo(to, false); }

// The scene tree owns the sprite; the pointer returned is only borrowed. At factors 1.25 and 1 the
// design point (512, 384) lands at (640, 384) and the picture is stretched sideways.
eng::Sprite* Screen::addScaledSprite(const std::string& file, float x, float y, int z) {
    eng::Sprite* sprite = addChild(eng::Sprite::create(file), z);
    sprite->setPosition(scaled({x, y}));
    sprite->setScale(scalefactorx, scalefactory);
    return sprite;
}

// The position still uses a factor per axis; only the picture's size uses the average, which keeps
// its proportions.
eng::Sprite* Screen::addUniformSprite(const std::string& file, float x, float y, int z) {
    eng::Sprite* sprite = addChild(eng::Sprite::create(file), z);
    sprite->setPosition(scaled({x, y}));
    sprite->setScale(scalefactoravg);
    return sprite;
}

eng::Sprite* Screen::addWindowBackground(const std::string& file) {
    const eng::Size win = eng::Engine::get().winSize();
    eng::Sprite* sprite = addChild(eng::Sprite::create(file), 0);
    sprite->setPosition(win.width / 2, win.height / 2);
    sprite->setScale(scalefactorx, scalefactory);
    return sprite;
}

std::string Screen::assetName(const char* pattern, ...) {
    // Room for 63 characters; a longer name is cut without notice.
    char buf[64];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buf, sizeof buf, pattern, args);
    va_end(args);
    return buf;
}

eng::ActionPtr Screen::restingPulse() const {
    // Both steps scale to fixed sizes, so repeating them does not make the button drift. The last
    // one is the flattened shape held during the next wait.
    return eng::RepeatForever(eng::Sequence(eng::DelayTime(2.0f), eng::ScaleTo(0.2f, factorX(1.1), factorY(1.05)),
                                            eng::ScaleTo(0.2f, scalefactorx, factorY(0.95))));
}

void Screen::drawDistinct(std::span<int> numbers, std::span<bool> taken, int count, unsigned range, int& freed,
                          const std::function<void()>& afterPass) {
    assert(range >= 1 && "a draw needs at least one number");
    assert(count >= 0 && numbers.size() > static_cast<std::size_t>(count) &&
           taken.size() > static_cast<std::size_t>(count) && "slots 1..count exist in both spans");
    // With every slot free at the start, `range` must be at least `count`: 4 slots cannot hold 3
    // numbers without a repeat, and the loop would not end.
    do {
        freed = 0;
        for (int i = 1; i <= count; ++i) {
            // Drawn for kept slots too, so a pass always takes `count` random numbers. A draw of
            // 17 with range 5 gives 17 % 5 + 1 = 3.
            const int number = static_cast<int>(eng::random_u32() % range) + 1;
            if (!taken[i]) {
                taken[i] = true;
                numbers[i] = number;
            }
        }
        // The earlier holder wins: 4, 2, 4 becomes 4, 2, 0, and the next pass fills only slot 3.
        for (int i = 1; i <= count; ++i) {
            for (int j = 1; j < i; ++j) {
                if (numbers[i] == numbers[j]) {
                    numbers[i] = 0;
                    taken[i] = false;
                    ++freed;
                }
            }
        }
        // Also runs after the last pass, with `freed` at 0; before that, freed slots read 0 here.
        if (afterPass) afterPass();
    } while (freed != 0);
}

void Screen::logTouchPoint(std::int32_t& counter, eng::Vec2 location) const {
    debugLog("form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", counter, static_cast<double>(location.x),
             static_cast<double>(location.y));
    ++counter;
}

void Screen::debugLog(const char* fmt, ...) const {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    eng::Engine::get().logLine(className(), buf);
}

void Screen::addControl(const eng::Node* node, const eng::Node* frame) {
    const int frameId = frame ? frame->id() : 0;
    // Naming a node again replaces its frame, so each id is listed once.
    for (Control& c : controls_)
        if (c.id == node->id()) {
            c.frameId = frameId;
            return;
        }
    controls_.push_back({node->id(), frameId});
}

const Screen::Control* Screen::control(const eng::Node& node) const {
    // The pointer leads into controls_, and a later addControl can move the list; use it at once
    // and do not store it.
    for (const Control& c : controls_)
        if (c.id == node.id()) return &c;
    return nullptr;
}

bool Screen::grabs(const eng::Node* item, eng::Vec2 location) { return touch_area::hits(*item, location); }
