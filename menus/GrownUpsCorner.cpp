#include "menus/GrownUpsCorner.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/settings_file.h"
#include "engine/engine.h"
#include "menus/ChildrenBoard.h"

using namespace eng;

namespace {

// Design points on the 1024 x 768 grid. The board covers nearly the whole window under its
// heading; the rows go down from under the heading, a title's left edge, its switch and its
// volume's steps in three columns, wide enough for "Bigger touch areas" at the reading size;
// the two buttons stand side by side at the foot. More rows than fit at kRowStep apart close up
// to fill the room down to kLastRowY, which leaves the switches (72 high) apart for six rows and
// above the buttons. A title wider than the room before its switch is made smaller to fit.
constexpr Vec2 kPanel{512, 384};
constexpr float kFirstRowY = 585, kRowStep = 84, kLastRowY = 200;
constexpr float kTitleLeft = 84, kTitleWidth = 410;
constexpr float kSwitchX = 575;
constexpr float kFirstStepX = 690, kStepStep = 78;
constexpr Vec2 kMoreGames{300, 108};
constexpr Vec2 kBack{724, 108};
// The children's board opens from the heading's right, clear of its words.
constexpr Vec2 kChildren{850, 682};
constexpr float kSmallButtonSize = 32;
// Over the whole corner while it is open.
constexpr int kChildrenZ = 10;

// Titles and button words at a size read from an arm's length away.
constexpr float kTitleSize = 42;
constexpr float kButtonSize = 42;
constexpr Color kInk{40, 52, 92, 255};
constexpr Color kButtonInk{255, 255, 255, 255};
// A volume whose setting is off is shown dimmed, so that it does not read as heard.
constexpr int kDimmed = 110;

// The maker's developer page on the application store's web host.
constexpr const char* kStoreLink = "https://play.google.com/store/apps/developer?id=Pebblyn&hl=en";

}  // namespace

std::unique_ptr<GrownUpsCorner> GrownUpsCorner::create(float sx, float sy, Closed closed) {
    auto corner = std::make_unique<GrownUpsCorner>();
    corner->closed_ = std::move(closed);
    corner->build(sx, sy);
    log("GrownUpsCorner", "opened");
    corner->restartTimeout();
    return corner;
}

void GrownUpsCorner::build(float sx, float sy) {
    const auto place = [sx, sy](Node* n, Vec2 p) {
        n->setPosition(p.x * sx, p.y * sy);
        n->setScale(sx, sy);
    };
    // The title screen shows dimmed around the board, as behind the gate.
    shade = addChild(Sprite::create("gate_shade.png"));
    place(shade, {512, 384});
    panel = addChild(Sprite::create("corner_panel.png"));
    place(panel, kPanel);

    // Each press clicks after its change, so that a volume is heard as it now is.
    const auto pressed = [this](std::function<void()> change) {
        return [change = std::move(change)] {
            change();
            Engine::get().playEffect("click.mp3");
        };
    };
    const std::size_t count = std::size(kSettingRows);
    rows.reserve(count);
    const float step = count > 1 ? std::min(kRowStep, (kFirstRowY - kLastRowY) / static_cast<float>(count - 1)) : 0;
    float y = kFirstRowY;
    for (const SettingRow& setting : kSettingRows) {
        Row& row = rows.emplace_back();
        row.setting = &setting;
        row.title = addChild(Label::create(setting.title, "BradBunR.ttf", kTitleSize));
        row.title->setColor(kInk);
        row.title->setAnchor({0, 0.5f});
        place(row.title, {kTitleLeft, y});
        if (const float width = row.title->contentSize().width; width > kTitleWidth)
            row.title->setScale(sx * kTitleWidth / width, sy * kTitleWidth / width);
        row.toggle = addChild(Sprite::create("corner_switch_off.png"));
        place(row.toggle, {kSwitchX, y});
        if (setting.volume) {
            for (int i = 0; i < kSteps; ++i) {
                row.steps[i] = addChild(Sprite::create("corner_step_off_" + std::to_string(i + 1) + ".png"));
                place(row.steps[i], {kFirstStepX + kStepStep * static_cast<float>(i), y});
            }
        }
        show(row);
        y -= step;
    }
    // The rows stay where they are made, so the buttons may point into them from here on.
    for (const Row& row : rows) {
        buttons_.push_back(Button(row.title).sound("").calls(pressed([this, &row] { toggle(row); })));
        buttons_.push_back(Button(row.toggle).sound("").calls(pressed([this, &row] { toggle(row); })));
        for (int i = 0; i < kSteps; ++i)
            if (row.steps[i])
                buttons_.push_back(
                    Button(row.steps[i]).sound("").calls(pressed([this, &row, i] { setVolume(row, i + 1); })));
    }

    const auto button = [&](Vec2 at, const char* words, Label*& label) {
        Sprite* s = addChild(Sprite::create("corner_button.png"));
        place(s, at);
        label = addChild(Label::create(words, "BradBunR.ttf", kButtonSize));
        label->setColor(kButtonInk);
        place(label, at);
        return s;
    };
    moreGamesButton = button(kMoreGames, "More games", moreGamesLabel);
    backButton = button(kBack, "Back to the game", backLabel);
    buttons_.push_back(Button(moreGamesButton).calls([this] { close(Outcome::MoreGames); }));
    buttons_.push_back(Button(backButton).calls([this] { close(Outcome::Back); }));

    childrenButton = addChild(Sprite::create("corner_small_button.png"));
    place(childrenButton, kChildren);
    childrenLabel = addChild(Label::create("Children", "BradBunR.ttf", kSmallButtonSize));
    childrenLabel->setColor(kButtonInk);
    place(childrenLabel, kChildren);
    buttons_.push_back(Button(childrenButton).calls([this, sx, sy] {
        children = addChild(ChildrenBoard::create(sx, sy, [this] { children = nullptr; }), kChildrenZ);
    }));
}

void GrownUpsCorner::show(const Row& row) {
    const bool on = settings.*row.setting->on;
    row.toggle->setTexture(on ? "corner_switch_on.png" : "corner_switch_off.png");
    if (!row.setting->volume) return;
    const int volume = settings.*row.setting->volume;
    for (int i = 0; i < kSteps; ++i) {
        row.steps[i]->setTexture((i < volume ? "corner_step_on_" : "corner_step_off_") + std::to_string(i + 1) +
                                 ".png");
        row.steps[i]->setOpacity(on ? 255 : kDimmed);
    }
}

void GrownUpsCorner::toggle(const Row& row) {
    settings.*row.setting->on = !(settings.*row.setting->on);
    show(row);
    settings_file::changed(*row.setting);
}

void GrownUpsCorner::setVolume(const Row& row, int volume) {
    if (settings.*row.setting->volume == volume) return;
    settings.*row.setting->volume = volume;
    show(row);
    settings_file::changed(*row.setting);
}

void GrownUpsCorner::restartTimeout() {
    // The timeout is the corner's one scheduled call.
    unscheduleAll();
    scheduleOnce("timeout", kTimeout, [this] { close(Outcome::TimedOut); });
}

void GrownUpsCorner::touchEnded(Vec2 location) {
    if (done_) return;
    restartTimeout();
    // While the children's board is open it takes every touch.
    if (children) return children->touchEnded(location);
    pressFirst(buttons_, location);
}

void GrownUpsCorner::dismiss() {
    if (children) return children->dismiss();
    close(Outcome::Back);
}

const char* GrownUpsCorner::name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Back: return "back to the game";
    case Outcome::MoreGames: return "more games";
    case Outcome::TimedOut: return "timed out";
    }
    return "";
}

void GrownUpsCorner::close(Outcome outcome) {
    if (done_) return;
    done_ = true;
    // A minute without a touch while a name is typed: the name is taken as Back would take it.
    if (children) children->dismiss();
    log("GrownUpsCorner", "%s", name(outcome));
    if (outcome == Outcome::MoreGames) Engine::get().openURL(kStoreLink);
    if (closed_) closed_(outcome);
    removeFromParent();
}
