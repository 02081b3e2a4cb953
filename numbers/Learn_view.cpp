#include "numbers/Learn_view.h"

using namespace eng;

namespace {
// Design places of the objects of each number on the board: row n holds the n places of number
// n; rows 7 and 8 keep the six places of row 6 and add theirs in the middle row.
constexpr Vec2 kObjectLayouts[10][10] = {
    {},
    {{}, {677, 274}},
    {{}, {520, 277}, {756, 277}},
    {{}, {494, 266}, {660, 266}, {803, 266}},
    {{}, {563, 385}, {779, 385}, {563, 186}, {779, 186}},
    {{}, {506, 418}, {752, 418}, {506, 159}, {752, 159}, {641, 287}},
    {{}, {503, 406}, {642, 406}, {806, 406}, {508, 171}, {639, 171}, {790, 171}},
    {{}, {503, 406}, {642, 406}, {806, 406}, {508, 171}, {639, 171}, {790, 171}, {642, 289}},
    {{}, {503, 406}, {642, 406}, {806, 406}, {508, 171}, {639, 171}, {790, 171}, {573, 289}, {718, 289}},
    {{}, {503, 406}, {642, 406}, {790, 406}, {508, 171}, {639, 171}, {790, 171}, {500, 287}, {642, 287}, {790, 287}},
};

// Fewer objects stand bigger: the whole set fits the board at every count. Times
// scalefactoravg, by number; from 7 on, 0.4.
constexpr double kObjectScale[7] = {0, 1, 0.8, 0.6, 0.6, 0.45, 0.45};
}  // namespace

bool Learn_view::init() {
    if (!Screen::init()) return false;
    openExercise(nullptr);
    currentNumber = 1;
    playEffect("Sound_1_1.mp3");
    narrator.keepInstruction({"Sound_1_1.mp3"}, Narrator::kTopRight);
    addBackground();
    addTitleBoard();

    learnBoard = addScaledSprite("level1_board.png", 518, 289);

    levelTitle = addScaledSprite("level1_title.png", 492, 609);

    nextButton = addScaledSprite("btn_next.png", 953, 280);
    dimArrow(nextButton, false);

    prevButton = addScaledSprite("btn_prev.png", 74, 280);
    dimArrow(prevButton, true);

    numberSprite = addScaledSprite("level1_1.png", 290, 280);

    for (int n = 1; n <= 9; ++n)
        for (int k = 1; k <= n; ++k) objectLayouts[n][k] = scaled(kObjectLayouts[n][k]);

    // The first view of number 1 shows picture 9 at the plain screen scale.
    for (int k = 1; k <= 9; ++k) {
        objectSprites[k] = addChild(Sprite::create("level1_obj_9.png"), 0);
        objectSprites[k]->setPosition(objectLayouts[1][k]);
        if (k == 1) objectSprites[k]->setScale(scalefactorx, scalefactory);
        else objectSprites[k]->setScale(0);
    }

    addBackButton();
    arrows_[0] = stepArrow<Learn_view>(nextButton, +1).silencesFirst();
    arrows_[1] = stepArrow<Learn_view>(prevButton, -1).silencesFirst();
    return true;
}

void Learn_view::touchEnded(Vec2 location) {
    pressBack(location);
    pressFirst(arrows_, location);
    if (numberSprite->boundingBox().contains(location)) narrator.say({assetName("Sound_1_%d.mp3", currentNumber)});
}

void Learn_view::Next_prev_maint() {
    for (int k = 1; k <= 9; ++k) objectSprites[k]->setScale(0);

    objectPicture = random_int(1, 20);
    numberSprite->setTexture(assetName("level1_%d.png", currentNumber));
    const std::string picture = assetName("level1_obj_%d.png", objectPicture);
    for (int k = 1; k <= 9; ++k) objectSprites[k]->setTexture(picture);

    const int n = currentNumber;
    if (n == 1) dimArrow(prevButton, true);
    if (n == 2 || n == 8) {
        dimArrow(prevButton, false);
        dimArrow(nextButton, false);
    }

    // The spoken number; the voice exists for 1..9 only.
    if (n >= 1 && n <= 9) {
        playEffect(assetName("Sound_1_%d.mp3", n));
        narrator.keepInstruction({assetName("Sound_1_%d.mp3", n)}, Narrator::kTopRight);
    }

    const float scale = factorAvg(n >= 1 && n <= 6 ? kObjectScale[n] : 0.4);
    for (int k = 1; k <= n; ++k) {
        objectSprites[k]->setScale(scale);
        objectSprites[k]->setPosition(objectLayouts[n][k]);
    }

    if (n == 9) dimArrow(nextButton, true);
}
