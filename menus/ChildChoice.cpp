#include "menus/ChildChoice.h"

#include <string>

#include "app/globals.h"
#include "engine/engine.h"

using namespace eng;

namespace {

// Design points on the 1024 x 768 grid: the pictures side by side across the middle of the
// window, a picture every 250 units (its drawing is 120 units, grown for a small hand), each name
// under its picture.
constexpr float kMiddleX = 512, kPictureY = 420, kStep = 250, kPictureScale = 1.6f;
constexpr float kNameY = 290;
constexpr float kNameSize = 44;
// A name wider than this is drawn smaller, so that it stays under its own picture.
constexpr float kNameWidth = 230;
constexpr Color kNameInk{255, 255, 255, 255};

}  // namespace

std::unique_ptr<ChildChoice> ChildChoice::create(float sx, float sy, Chosen chosen) {
    auto choice = std::make_unique<ChildChoice>();
    choice->chosen_ = std::move(chosen);
    choice->build(sx, sy);
    log("ChildChoice", "shows %zu children", family.children.size());
    return choice;
}

void ChildChoice::build(float sx, float sy) {
    shade = addChild(Sprite::create("gate_shade.png"));
    shade->setPosition(512 * sx, 384 * sy);
    shade->setScale(sx, sy);
    const float count = static_cast<float>(family.children.size());
    for (std::size_t i = 0; i < family.children.size(); ++i) {
        const float x = kMiddleX + kStep * (static_cast<float>(i) - (count - 1) / 2);
        const progress::Child& child = family.children[i];
        Sprite* picture = addChild(Sprite::create("corner_child_" + std::to_string(child.animal) + ".png"));
        picture->setPosition(x * sx, kPictureY * sy);
        picture->setScale(sx * kPictureScale, sy * kPictureScale);
        pictures.push_back(picture);
        Label* name = addChild(Label::create(child.name, "BradBunR.ttf", kNameSize));
        name->setColor(kNameInk);
        name->setPosition(x * sx, kNameY * sy);
        const float width = name->contentSize().width;
        const float fit = width > kNameWidth ? kNameWidth / width : 1;
        name->setScale(sx * fit, sy * fit);
        names.push_back(name);
        buttons_.push_back(Button(picture).calls([this, i] { close(static_cast<int>(i)); }));
        buttons_.push_back(Button(name).calls([this, i] { close(static_cast<int>(i)); }));
    }
}

void ChildChoice::touchEnded(Vec2 location) {
    if (done_) return;
    pressFirst(buttons_, location);
}

void ChildChoice::close(int chosen) {
    if (done_) return;
    done_ = true;
    if (chosen_) chosen_(chosen);
    removeFromParent();
}
