/*
 * Runs a pairs game on a board sized by game_mode: the cards are laid out once, then dealt again
 * after each completed board. A deal draws picture numbers and an arrangement and writes pictures,
 * cover tags and voices slot by slot. A touch turns covers, and as soon as two are turned the pair
 * is judged by comparing their tags. The rest is timed by delayed calls and scale animations, and
 * a cover's scale also decides whether its card can be pressed, so durations and scales must be
 * changed together.
 */
#include "memory/playAreaMindGame.h"

#include <cstddef>
#include <span>
#include <utility>

#include "app/globals.h"
#include "app/progress.h"
#include "engine/action.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId MemoryMenu;
}  // namespace screens

using namespace eng;

namespace {
// Arrangement tables: row p is layoutPattern p, column s the card in slot s (top row first,
// left to right). In every row each k stands exactly twice.
using Card = playAreaMindGame::Card;
// The number is an index into this deal's draw, not a picture. L1 and A1 therefore share one
// picture number, which is what makes a letter match its animal.
constexpr Card L1{'L', 1}, L2{'L', 2}, L3{'L', 3}, L4{'L', 4}, L5{'L', 5}, L6{'L', 6};
constexpr Card A1{'A', 1}, A2{'A', 2}, A3{'A', 3}, A4{'A', 4}, A5{'A', 5}, A6{'A', 6};

// 6 cards: three pairs of equal letters.
constexpr Card kRows6[7][7] = {
    {},
    {{}, L1, L3, L2, L2, L1, L3},
    {{}, L3, L1, L2, L1, L2, L3},
    {{}, L2, L3, L2, L3, L1, L1},
    {{}, L2, L1, L2, L3, L1, L3},
    {{}, L3, L3, L2, L2, L1, L1},
    {{}, L1, L2, L3, L3, L2, L1},
};
// 8 cards: each letter with the animal of the same number.
constexpr Card kRows8[7][9] = {
    {},
    {{}, A1, L3, A4, A2, L1, L2, A3, L4},
    {{}, A4, L3, A1, L2, A3, A2, L4, L1},
    {{}, L1, A4, L3, A2, L4, A3, A1, L2},
    {{}, A3, A2, L4, A1, L1, A4, L3, L2},
    {{}, A4, L3, A2, L1, A1, L2, A3, L4},
    {{}, L4, L1, A3, A2, A1, A4, L2, L3},
};
// 12 cards: six letter and animal pairs.
constexpr Card kRows12[5][13] = {
    {},
    {{}, A1, L3, A4, A2, L6, A5, A3, L4, L1, L5, L2, A6},
    {{}, A4, L3, L6, A2, A5, A1, A3, L4, L2, L5, A6, L1},
    {{}, L6, L2, A3, L5, L1, A4, L3, L4, A1, A5, A2, A6},
    {{}, L4, L1, A6, A5, L2, A3, L3, A4, A1, L5, A2, L6},
};

// The columns of each board, in design x; its two rows are set per board in addCards.
constexpr float kX6[] = {330, 499, 660}, kX8[] = {284, 435, 581, 729}, kX12[] = {160, 312, 455, 604, 753, 900};
}  // namespace

bool playAreaMindGame::init() {
    if (!Screen::init()) return false;
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();

    background = addWindowBackground("play_bg.png");

    auto fireworks = ParticleSystem::create("fW_Yellow.plist");
    fireworks->setPosition(512 * scalefactorx, 384 * scalefactory);
    fireworksEffect = addChild(std::move(fireworks), 1000);
    fireworksEffect->stop();

    addCards();
    // The first deal has to follow addCards, which sets cards_ and creates the sprites that a deal
    // changes.
    if (cards_ == 6) backImg_change();
    if (cards_ == 8) backImg_change_normal();
    if (cards_ == 12) backImg_change_Hard();

    auto button = Sprite::create("Btn_back.png");
    button->setPosition(67 * scalefactorx, 646 * scalefactory + 60);
    backButton = addChild(std::move(button), 0);
    backButton->setScale(scalefactorx, scalefactory);
    back_ = Button(backButton, *this).moves(Press::Settle).goesTo(screens::MemoryMenu);

    if (isIphone5) {
        setScaleX(0.9f);
        background->setScaleX(1.3f);
    }
    narrator.instruct({"voice/screen_memory.mp3"}, Narrator::kTopRight);
    return true;
}

// Expects computeScaleFactors to have run. With any other game_mode cards_ is 0 and neither loop
// runs, so the null columns and the modulo by a zero perRow are never reached.
void playAreaMindGame::addCards() {
    // Columns and rows of each board; the 80 is added after scaling.
    const float* columns = nullptr;
    float top = 0, bottom = 0;
    switch (game_mode) {
    case 1: cards_ = 6, columns = kX6, top = 421, bottom = 196; break;
    case 2: cards_ = 8, columns = kX8, top = 456, bottom = 244; break;
    case 3:
    case 4: cards_ = 12, columns = kX12, top = 446, bottom = 230; break;
    default: cards_ = 0;
    }
    const int perRow = cards_ / 2;
    for (int s = 1; s <= cards_; ++s) {
        // On the board of 8, perRow is 4, so slot 5 gets column 0 of the bottom row: x = 284 *
        // scalefactorx, y = 244 * scalefactory + 80.
        const int col = (s - 1) % perRow;
        const float y = s <= perRow ? top : bottom;
        cardPositions[s] = {columns[col] * scalefactorx, y * scalefactory + 80};
    }
    for (int s = 1; s <= cards_; ++s) {
        auto front = Sprite::create("img_front.png");
        front->setScale(scalefactorx, scalefactory);
        front->setPosition(cardPositions[s]);
        frontImages[s] = addChild(std::move(front), 5);
        auto back = Sprite::create("img_abc_back_1.png");
        back->setPosition(cardPositions[s]);
        backImages[s] = addChild(std::move(back), 2);
        backImages[s]->setScale(0, 0);
        // A cover takes a press while it rests at the screen scale and the attempt has room:
        // where card images overlap, a third hit of one attempt is not turned.
        cardButtons_[s - 1] = Button(frontImages[s], *this)
                                  .sound("button_click.mp3")
                                  .when([this, s] { return coverRests(s) && pickCount != 2; })
                                  .calls([this, s] { turnCard(s); });
    }
}

// The number passed to drawBoard must match the filled rows of the table: 6 here and for 8 cards,
// 4 for 12 cards.
void playAreaMindGame::backImg_change() { deal(kRows6[drawBoard(6)]); }

void playAreaMindGame::backImg_change_normal() { deal(kRows8[drawBoard(6)]); }

void playAreaMindGame::backImg_change_Hard() { deal(kRows12[drawBoard(4)]); }

int playAreaMindGame::drawBoard(int arrangements) {
    for (bool& taken : pictureTaken) taken = false;
    Rendome_number(26, 1);
    // Counts from 1 because row 0 of each table is empty.
    layoutPattern = random_int(1, arrangements);
    return layoutPattern;
}

// Setting the scales directly makes every cover pressable again, since coverRests compares with
// exactly this value. The pictures also go to full scale but stay hidden, as the covers are drawn
// above them (order 5 over 2).
void playAreaMindGame::deal(const Card* row) {
    for (int s = 1; s <= cards_; ++s) {
        backImages[s]->setScale(scalefactorx, scalefactory);
        frontImages[s]->setScale(scalefactorx, scalefactory);
    }
    for (int s = 1; s <= cards_; ++s) {
        backImages[s]->setTexture(
            assetName(row[s].set == 'L' ? "img_abc_back_%d.png" : "img_animal_back_%d.png", pictureNumbers[row[s].k]));
    }
    // Both cards of a pair carry the same tag, even when one shows a letter and the other an
    // animal. If pictureNumbers[3] is 5, an L3 slot gets img_abc_back_5.png, tag 5 and
    // voice/letter_E.mp3.
    for (int s = 1; s <= cards_; ++s) frontImages[s]->setTag(pictureNumbers[row[s].k]);
    for (int s = 1; s <= cards_; ++s)
        cardVoices[s] = row[s].set == 'L' ? std::string("voice/letter_") +
                                                static_cast<char>('A' + pictureNumbers[row[s].k] - 1) + ".mp3"
                                          : assetName("voice/animal_%d.mp3", pictureNumbers[row[s].k]);
}

void playAreaMindGame::Rendome_number(int count, int) {
    drawDistinct(pictureNumbers, pictureTaken, count, 26, duplicateCount);
}

void playAreaMindGame::touchEnded(Vec2) {
    back_.press(touchPoint);
    pressEach(std::span(cardButtons_).first(static_cast<std::size_t>(cards_)), touchPoint);
    // Checked after the presses, so the second card is judged within the touch that turned it and
    // pickCount is back to 0 before the next touch.
    if (pickCount == 2) judgePair();
}

void playAreaMindGame::turnCard(int s) {
    const bool hard = cards_ == 12;
    touch_off();
    // Input stays off longer than the cover takes to shrink (0.5 s against 0.2 s, or 0.8 s against
    // 0.3 s with 12 cards), so the same card cannot become both picks.
    callOnce(&playAreaMindGame::touch_on, hard ? 0.8f : 0.5f);
    ++pickCount;
    if (pickCount == 1) firstPick = s;
    if (pickCount == 2) secondPick = s;
    frontImages[s]->runAction(ScaleTo(hard ? 0.3f : 0.2f, 0));
    // After a deal the picture is already at this scale and is merely uncovered; it really grows
    // only when a wrong pair had shrunk it to 0.
    backImages[s]->runAction(ScaleTo(0.2f, scalefactorx, scalefactory));
    narrator.say({cardVoices[s]});
}

void playAreaMindGame::judgePair() {
    const bool hard = cards_ == 12;
    pickCount = 0;
    if (frontImages[firstPick]->tag() == frontImages[secondPick]->tag()) {
        playEffect("correct_pair.mp3");
        ++pairsFound;
        // The covers of a found pair stay at scale 0, so coverRests keeps these slots out of play
        // until the next deal.
        for (int s : {firstPick, secondPick}) backImages[s]->runAction(Sequence(DelayTime(0.5f), ScaleTo(0.2f, 0, 0)));
        if (pairsFound == cards_ / 2) {
            pairsFound = 0;
            // The pictures are gone after 0.7 s, the celebration starts at 1.0 s and the deal
            // comes at 1.5 s. A deal before 0.7 s would have its picture scales overwritten by the
            // shrinking still running.
            scheduleDeal();
            callOnce(&playAreaMindGame::level_vocal, 1.0f);
            narrator.praise("level_complete.mp3", 1.0f);
        } else {
            narrator.praise("correct_pair.mp3");
        }
    } else {
        playEffect("wrong_pair.mp3");
        for (int s : {firstPick, secondPick}) backImages[s]->runAction(Sequence(DelayTime(0.5f), ScaleTo(0.2f, 0, 0)));
        // On the smaller boards input returns at 0.5 s while these covers grow until 0.7 s;
        // coverRests refuses them until they reach full scale.
        for (int s : {firstPick, secondPick})
            frontImages[s]->runAction(
                Sequence(DelayTime(hard ? 0.3f : 0.5f), ScaleTo(0.2f, scalefactorx, scalefactory)));
    }
}

void playAreaMindGame::scheduleDeal() {
    if (cards_ == 6) callOnce(&playAreaMindGame::backImg_change, 1.5f);
    if (cards_ == 8) callOnce(&playAreaMindGame::backImg_change_normal, 1.5f);
    if (cards_ == 12) callOnce(&playAreaMindGame::backImg_change_Hard, 1.5f);
}

void playAreaMindGame::level_vocal() {
    playEffect("level_complete.mp3");
    progress::count(progress::Activity::Memory);
    // Starts the fireworks that init added and stopped at once.
    fireworksEffect->reset();
}

void playAreaMindGame::backKeyReleased() { goTo(screens::MemoryMenu); }
