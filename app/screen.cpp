#include "app/screen.h"

#include <cstdarg>
#include <cstdio>

#include "app/screen_table.h"
#include "engine/input.h"

void Screen::computeScaleFactors() {
    const eng::Size win = eng::Engine::get().winSize();
    scalefactorx = win.width / 1024.0f;
    scalefactory = win.height / 768.0f;
    scalefactoravg = (scalefactorx + scalefactory) / 2.0f;
}

void Screen::registerAllAtOnceListener() {
    auto listener = std::make_unique<eng::AllAtOnceTouchListener>();
    auto first = [this](const std::vector<eng::Touch>& touches) {
        return convertToNodeSpace(touches.front().location);
    };
    listener->began = [this, first](const auto& touches) { touchBegan(first(touches)); };
    listener->moved = [this, first](const auto& touches) { touchMoved(first(touches)); };
    listener->ended = [this, first](const auto& touches) { touchEnded(first(touches)); };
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
        touchPoint = convertToNodeSpace(t.location);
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

void Screen::goTo(ScreenId to) { eng::Engine::get().replaceScene(makeScene(to), true); }

void Screen::goToWithoutFade(ScreenId to) { eng::Engine::get().replaceScene(makeScene(to), false); }

eng::Sprite* Screen::addScaledSprite(const std::string& file, float x, float y, int z) {
    eng::Sprite* sprite = addChild(eng::Sprite::create(file), z);
    sprite->setPosition(x * scalefactorx, y * scalefactory);
    sprite->setScale(scalefactorx, scalefactory);
    return sprite;
}

eng::Sprite* Screen::addWindowBackground(const std::string& file) {
    const eng::Size win = eng::Engine::get().winSize();
    eng::Sprite* sprite = addChild(eng::Sprite::create(file), 0);
    sprite->setPosition(win.width / 2, win.height / 2);
    sprite->setScale(scalefactorx, scalefactory);
    return sprite;
}

void Screen::debugLog(const char* fmt, ...) const {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    eng::Engine::get().logLine(className(), buf);
}
