// The memory board: 6, 8 or 12 face-down cards by game_mode. Two cards are turned per attempt;
// a pair vanishes, a wrong pair turns back, and a completed board is celebrated and dealt anew.
#pragma once

#include "app/button.h"
#include "app/screen.h"
#include "engine/particles.h"
#include "engine/sprite.h"

class playAreaMindGame : public Screen {
public:
    std::string className() const override { return "playAreaMindGame"; }

    eng::Sprite* background = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::ParticleSystem* fireworksEffect = nullptr;
    int pickCount = 0;  // cards turned in the current attempt: 0, 1 or 2
    int pairsFound = 0;
    int firstPick = 0, secondPick = 0;
    int layoutPattern = 0;
    // Slots 1..N of the current board; a cover's tag is the number of the picture beneath it.
    eng::Vec2 cardPositions[13];
    eng::Sprite* frontImages[13] = {};
    eng::Sprite* backImages[13] = {};
    int pictureNumbers[27] = {};  // [1..26], distinct picture numbers; 0 marks one still to draw
    bool pictureTaken[31] = {};   // [1..30]
    int duplicateCount = 0;
    std::string cardVoices[13];  // [1..N]: read aloud's file that names the picture of slot s

    void backImg_change();         // 6 cards: three pairs of equal letters
    void backImg_change_normal();  // 8 cards: letter and animal of the same number
    void backImg_change_Hard();    // 12 cards
    void Rendome_number(int count, int);
    void level_vocal();
    void touch_on() { setInputSwitch(true); }
    void touch_off() { setInputSwitch(false); }

    // One entry of an arrangement table: the letter (L) or animal (A) picture of pictureNumbers[k].
    struct Card {
        char set;
        int k;
    };

    // Cards on the board of the current game_mode: 6, 8, 12, or 0 for any other value.
    int cardCount() const { return cards_; }

protected:
    bool init() override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // The board of game_mode: cards_, the slots, and per slot a face-down cover above the
    // picture that lies beneath it at scale 0.
    void addCards();
    // A fresh board's draws: the distinct pictures, then one of `arrangements` arrangements,
    // stored in layoutPattern and returned.
    int drawBoard(int arrangements);
    void deal(const Card* row);
    void scheduleDeal();
    // Card s is turned: input off for the turn, the card counted as the attempt's first or
    // second pick, its cover shrinking and its picture growing.
    void turnCard(int s);
    // After a second pick: a pair vanishes (a full board is celebrated and dealt anew), a wrong
    // pair turns back.
    void judgePair();
    int cards_ = 0;
    Button back_;
    // The cover of slot s is face down at the screen scale, neither turned nor turning.
    bool coverRests(int s) const { return frontImages[s]->scaleX() == scalefactorx; }
    Button cardButtons_[12];  // the covers of slots 1..cards_, each tested in slot order
};
