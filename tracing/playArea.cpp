/*
 * Builds the screen for the letter held in whichABC_Choose and turns finger movement over it into
 * black dots. The setup places the picture first, then the hidden sprites whose boxes the touch
 * handlers test, then the text field and the dot layer. A touch passes through began, moved and
 * ended, which share the tracing flag: a stroke that ends inside an area stops there, while other
 * touches go on to the back button and the animal card.
 */
#include "tracing/playArea.h"

#include "app/globals.h"
#include "app/progress.h"

// The ids of the screens named here; the registry of screens defines them.
namespace screens {
extern const ScreenId LetterMenu;
}  // namespace screens

using namespace eng;

namespace {
// The animal's card and its word, where every letter page's picture draws them (design units).
constexpr Rect kAnimalCard{692, 161, 998, 616};
}  // namespace

bool playArea::init() {
    if (!Screen::init()) return false;
    computeScaleFactors();
    registerOneByOneListener();
    touch_on();
    registerKeyListener();
    // The picture number and the voice file both derive from this value, and 0 would give '@'
    // instead of a letter, so an unset choice becomes A.
    if (whichABC_Choose == 0) whichABC_Choose = 1;

    const Size win = Engine::get().winSize();
    letterPicture = addChild(Sprite::create("PA_abc_1.jpg"), 0);
    letterPicture->setTexture(assetName("PA_abc_%d.jpg", whichABC_Choose));
    letterPicture->setPosition(win.width / 2, win.height / 2);
    letterPicture->setScale(scalefactorx, scalefactory);

    mainTraceArea = addScaledSprite("main_play_dummy.png", 223, 341);
    // Hiding the sprite leaves its bounding box usable, so its position and scale still decide
    // where dots can be drawn.
    mainTraceArea->setVisible(false);

    smallTraceAreas[1] = addScaledSprite("small_Dummy_1.png", 557, 565);
    smallTraceAreas[1]->setVisible(false);

    smallTraceAreas[2] = addScaledSprite("small_Dummy_1.png", 557, 337);
    smallTraceAreas[2]->setVisible(false);

    const float bigX = factorX(1.2), bigY = factorY(1.2);
    typingAnchor = addChild(Sprite::create("Dummy_line.png"), 0);
    typingAnchor->setPosition(304 * scalefactorx, 738 * scalefactory);
    typingAnchor->setScale(bigX, bigY);
    typingAnchor->setVisible(false);

    wordCover = addChild(Sprite::create("hideBottomWord.png"), 0);
    wordCover->setPosition(522 * scalefactorx, 111 * scalefactory);
    wordCover->setScale(bigX, bigY);

    backButton = addScaledSprite("plarea_Back.png", 53, 734);
    back_ = Button(backButton, *this).moves(Press::Settle).calls([this] {
        // Input goes off first, so that no further touch acts during the half second before the
        // screen changes.
        touch_off();
        callOnce(&playArea::redirectToLevelView, 0.5f);
    });

    auto field = TextField::create("Click here to type ", "arial.ttf", 25);
    field->setAlignment(TextField::HAlign::Right, TextField::VAlign::Center);
    field->setColor({0, 0, 0, 255});
    field->setTouchSize({100, 60});
    field->setMaxLength(15);
    // The anchor must already be placed here, since the field takes its position from it.
    field->setPosition(typingAnchor->position());
    typingField = addChild(std::move(field), 100);
    typingField->setEventHandler([this](TextField* sender, TextField::Event type) { textFieldEvent(sender, type); });

    traceDots = addChild(DotNode::create(), 100);
    narrator.instruct({"voice/screen_letter.mp3", letterWordVoice()}, Narrator::kTopRight);
    return true;
}

void playArea::touchBegan(Vec2) {
    if (mainTraceArea->boundingBox().contains(touchPoint) || smallTraceAreas[1]->boundingBox().contains(touchPoint) ||
        smallTraceAreas[2]->boundingBox().contains(touchPoint)) {
        playEffect("click.mp3");
        // The flag is tested before it is set, so later touches in the areas click again but add
        // nothing to the count.
        if (!letterTraced) progress::count(progress::Activity::Letters);
        letterTraced = true;
    }
}

void playArea::touchMoved(Vec2) {
    float radius;
    // The large area is tested first, so its radius wins wherever the boxes overlap.
    if (mainTraceArea->boundingBox().contains(touchPoint)) {
        radius = 15;
    } else if (smallTraceAreas[1]->boundingBox().contains(touchPoint) ||
               smallTraceAreas[2]->boundingBox().contains(touchPoint)) {
        radius = 10;
    } else {
        // Sliding out of the areas clears the flag, so lifting the finger there is handled like a
        // tap.
        tracing = false;
        return;
    }
    tracing = true;
    traceDots->drawDot(touchPoint, radius, {0, 0, 0, 255});
}

void playArea::touchEnded(Vec2) {
    if (tracing) {
        tracing = false;
        return;
    }
    back_.press(touchPoint);
    if (kAnimalCard.contains(touchPoint)) narrator.say({letterWordVoice()});
}

std::string playArea::letterWordVoice() const {
    // Letter 3 gives 'A' + 3 - 1 = 'C', hence voice/letter_word_C.mp3.
    return std::string("voice/letter_word_") + static_cast<char>('A' + whichABC_Choose - 1) + ".mp3";
}

void playArea::backKeyReleased() { goTo(screens::LetterMenu); }

void playArea::redirectToLevelView() { goTo(screens::LetterMenu); }

// The typed text is the child's own: it is never logged, kept or used as a format.
void playArea::textFieldEvent(TextField*, TextField::Event type) {
    if (!typingField->isVisible()) return;
    if (type == TextField::Event::Attach) debugLog("keyboard attached to the text field");
    if (type == TextField::Event::Detach) debugLog("keyboard detached from the text field");
}
