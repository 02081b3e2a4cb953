// The spelling play area: the picture of one word, one box per letter and the word's letters
// scattered over the screen, to be dragged into the boxes that hold the same characters.
#pragma once

#include <string>

#include "app/button.h"
#include "app/screen.h"
#include "engine/label.h"
#include "engine/sprite.h"

class PlayAreaSpelling : public Screen {
public:
    std::string className() const override { return "PlayAreaSpelling"; }

    // The longest word of the lists, "Raccoon".
    static constexpr int kMaxLetters = 7;
    // How many words list `category` (1 or 2) holds; 0 for another number.
    static int listLength(int category);

    std::string wordList[50];  // entries 1..20 (category 1) or 1..25 (category 2)
    eng::Sprite* background = nullptr;
    eng::Sprite* wordPicture = nullptr;
    eng::Sprite* letterBoxes[kMaxLetters + 1] = {};  // [1..n]
    eng::Label* letterLabels[kMaxLetters + 1] = {};  // [1..n], draggable; opacity kOpaque free, kPlaced placed
    eng::Label* slotLabels[kMaxLetters + 1] = {};    // [1..n], invisible drop areas on the boxes
    eng::Vec2 scatterPositions[kMaxLetters + 1];     // [1..n]
    eng::Vec2 homePositions[kMaxLetters + 1];        // [1..n]
    std::string letterText, slotText;                // two copies of the word
    int shuffleOrder[kMaxLetters + 1] = {};          // [1..n]
    bool orderKept[kMaxLetters + 1] = {};            // [1..n]
    int duplicateCount = 0;
    bool isDragging = false;
    int selectedLetter = 0;
    int placedCount = 0;
    eng::Sprite* learnTitle = nullptr;
    eng::Sprite* backButton = nullptr;
    eng::Sprite* prevButton = nullptr;  // usable at kOpaque
    eng::Sprite* nextButton = nullptr;

    void shuffleAlphabets();
    void showNext();
    void TouchOn() { setInputSwitch(true); }
    void TouchOff() { setInputSwitch(false); }

    int wordLength() const { return static_cast<int>(letterText.size()); }
    // Read aloud's file that says the word.
    std::string wordVoice() const;

protected:
    bool init() override;
    void touchBegan(eng::Vec2 location) override;
    void touchMoved(eng::Vec2 location) override;
    void touchEnded(eng::Vec2 location) override;
    void backKeyReleased() override;

private:
    // A box, a draggable letter and an invisible drop slot per letter of the word, the letters
    // first in their boxes.
    void addLetters();
    // The title, the back button and the arrows to the previous and next word, faint at the ends
    // of the list.
    void addButtons();
    // The dragged letter L lands in box p: the slot is filled, the letter settles there with a
    // sparkle and can never be picked again.
    void placeLetter(eng::Label* L, int p);
    // The board is busy while the background runs its 10 s delay after a completed word.
    bool boardBusy() const { return background->numberOfRunningActions() > 0; }
    // An arrow to the word `step` away: usable at kOpaque while the board is not busy; a press
    // clicks, swells the arrow for 0.3 s and back, and reloads the play area at once.
    Button arrowButton(eng::Sprite* arrow, int step);

    Button back_;
    Button arrows_[2];  // previous, then next: only the first that takes a touch is pressed
};
