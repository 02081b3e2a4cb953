#include "menus/GrownUpGate.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"

using namespace eng;

namespace {
const char* const kWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// Design points on the 1024 x 768 grid: the panel in the middle, the keys 1..5 and 6..9, 0 in two
// rows on its lower half.
constexpr Vec2 kPanel{512, 384};
constexpr Vec2 kQuestion{512, 458};
constexpr Vec2 kProgress{512, 406};
constexpr float kKeyRows[2] = {318, 226};
constexpr float kKeyLeft = 320, kKeyStep = 96;

constexpr Color kInk{40, 52, 92, 255};
constexpr Color kProgressColour{0, 90, 156, 255};
}  // namespace

std::unique_ptr<GrownUpGate> GrownUpGate::create(float sx, float sy, Closed closed) {
    auto gate = std::make_unique<GrownUpGate>();
    gate->closed_ = std::move(closed);
    // Three different digits, so that no key is tapped twice.
    int* const digits = gate->digits;
    for (int i = 0; i < kDigits; ++i) {
        do digits[i] = random_int(0, 9);
        while (std::find(digits, digits + i, digits[i]) != digits + i);
    }
    gate->build(sx, sy);
    log("GrownUpGate", "asks %d %d %d", gate->digits[0], gate->digits[1], gate->digits[2]);
    gate->scheduleOnce("timeout", kTimeout, [g = gate.get()] { g->close(Outcome::TimedOut); });
    return gate;
}

void GrownUpGate::build(float sx, float sy) {
    const auto place = [sx, sy](Node* n, Vec2 p) {
        n->setPosition(p.x * sx, p.y * sy);
        n->setScale(sx, sy);
    };
    // The title screen shows dimmed behind the panel: a touch there closes the gate.
    shade = addChild(Sprite::create("gate_shade.png"));
    place(shade, {512, 384});
    panel = addChild(Sprite::create("gate_panel.png"));
    place(panel, kPanel);

    std::string words;
    for (int i = 0; i < kDigits; ++i) words += std::string(i ? ", " : "Tap ") + kWords[digits[i]];
    // The reading font of the progress line below: the title's files then hold no second, large
    // font for the gate.
    question = addChild(Label::create(words, "BradBunR.ttf", 34));
    question->setColor(kInk);
    place(question, kQuestion);
    progress = addChild(Label::create("", "BradBunR.ttf", 40));
    progress->setColor(kProgressColour);
    place(progress, kProgress);
    showProgress();

    for (int d = 0; d <= 9; ++d) {
        const int slot = d == 0 ? 9 : d - 1;
        keys[d] = addChild(Sprite::create(std::string("gate_key_") + std::to_string(d) + ".png"));
        place(keys[d], {kKeyLeft + kKeyStep * static_cast<float>(slot % 5), kKeyRows[slot / 5]});
        // Silent: the key's sound tells whether it was the right digit.
        keyButtons_[d] = Button(keys[d]).sound("").calls([this, d] { keyPressed(d); });
    }
}

void GrownUpGate::showProgress() {
    std::string shown;
    for (int i = 0; i < kDigits; ++i) {
        if (i) shown += "  ";
        shown += i < entered ? std::to_string(digits[i]) : "_";
    }
    progress->setText(shown);
}

void GrownUpGate::touchEnded(Vec2 location) {
    if (done_) return;
    if (!panel->boundingBox().contains(location)) return close(Outcome::Dismissed);
    pressFirst(keyButtons_, location);
}

void GrownUpGate::keyPressed(int d) {
    if (d != digits[entered]) {
        Engine::get().playEffect("wrong.mp3");
        return close(Outcome::Failed);
    }
    Engine::get().playEffect("click.mp3");
    ++entered;
    showProgress();
    if (entered == kDigits) {
        Engine::get().playEffect("right.mp3");
        close(Outcome::Passed);
    }
}

const char* GrownUpGate::name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Passed: return "passed";
    case Outcome::Failed: return "failed";
    case Outcome::Dismissed: return "dismissed";
    case Outcome::TimedOut: return "timed out";
    }
    return "";
}

void GrownUpGate::close(Outcome outcome) {
    if (done_) return;
    done_ = true;
    log("GrownUpGate", "%s", name(outcome));
    if (closed_) closed_(outcome);
    removeFromParent();
}
