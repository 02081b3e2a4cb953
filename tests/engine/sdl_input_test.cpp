// The window's SDL events as the engine's input: the left mouse button as touch 0 only while it
// is held, fingers as touches of their own without SDL's mouse copies, the back keys, typed
// text for the attached field, closing, and the phone's life-cycle events.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/input.h"
#include "engine/sdl/sdl_input.h"
#include "engine/textfield.h"
#include "sdl_test_files.h"

namespace {

// Every touch and key the running scene hears, as text: "began 0 (512, 384)", "key back".
class Recorder : public eng::Listener {
public:
    // Writes into a list owned by the test and keeps only a reference to it, so the list must
    // exist whenever the scene can still deliver input.
    explicit Recorder(std::vector<std::string>& heard) : heard_(heard) {}
    void onTouch(eng::TouchPhase phase, const eng::Touch& t) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream out;
        // The phase's number picks the word, so names has to stay in the order of eng::TouchPhase;
        // a phase added in the middle would shift the words.
        out << names[static_cast<int>(phase)] << ' ' << t.id << " (" << t.location.x << ", " << t.location.y << ')';
        heard_.push_back(out.str());
    }
    void onKeyReleased(eng::Key key) override {
        heard_.push_back(key == eng::Key::Back        ? "key back"
                         : key == eng::Key::Backspace ? "key backspace"
                                                      : "key other");
    }

private:
    std::vector<std::string>& heard_;
};

// The second argument is the button, and the last is the mouse the event comes from. Passing
// SDL_TOUCH_MOUSEID there makes the event one of the copies SDL produces for a finger.
SDL_Event button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.which = mouse;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Unlike the mouse helpers, x and y are fractions of the window from 0 to 1, measured from the top
// left.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event keyUp(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the field holds, leaving room for the closing zero; longer
    // text would be cut.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Steps build on one another: a button or finger put down in one step is still down in the next,
// so reordering a table changes what its later rows should hear.
struct Step {
    const char* what;
    SDL_Event event;
    std::vector<std::string> heard;  // what the scene hears in the frame after the event
};

// The members are built in the order they are declared: the folder first, then the engine that
// reads from it, then the input that feeds that engine. Moving them would hand a constructor
// something not yet built.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() : game(files.path(), {1280, 720}), input(game.engine) {
        layer = game.runEmptyScene();
        layer->addListener(std::make_unique<Recorder>(heard));
    }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            heard.clear();
            // The result says that the event was the input's business, not that the scene heard
            // something; ignored clicks also return true. Touches and keys are only queued here
            // and reach the listeners in the frame run next, so the comparison has to follow
            // frame().
            EXPECT_TRUE(input.handle(s.event)) << s.what;
            game.engine.frame();
            EXPECT_EQ(heard, s.heard) << s.what;
        }
    }
    TempFolder files;
    SdlEngine game;
    eng::SdlInput input;
    eng::Layer* layer = nullptr;
    std::vector<std::string> heard;
};

// The window is 1280 x 720 pixels over the 1024 x 768 design grid.
TEST_F(SdlInputTest, TheLeftButtonIsTouchZeroWhileItIsHeld) {
    // Pixels are scaled to the grid and y is turned over: (640, 360) gives 640 * 1024 / 1280 = 512
    // and 768 - 360 * 768 / 720 = 384. The repeated down and the repeated up must stay silent,
    // since the first would start a touch twice and the second would end one that is already over.
    play({
        {"moving without a button", motion(640, 360), {}},
        {"the right button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 640, 360), {}},
        {"left down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360), {"began 0 (512, 384)"}},
        {"a second down while held", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), {}},
        {"moving while held", motion(1280, 0), {"moved 0 (1024, 768)"}},
        {"SDL's copy of a finger", motion(10, 10, SDL_TOUCH_MOUSEID), {}},
        {"the right button let go", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), {}},
        {"left up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 720), {"ended 0 (0, 0)"}},
        {"moving after it", motion(320, 180), {}},
        {"left up again", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 720), {}},
    });
}

TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwnWithoutTheirMouseCopies) {
    // SDL's finger numbers are replaced by the lowest free touch id: 71 becomes 0 and 9 becomes 1.
    // Once 71 lifts, finger 5 takes 0, and the real mouse then gets 2 because 0 and 1 are in use.
    // Fractions are scaled like pixels, so (0.25, 0.75) gives 256 and 768 - 576 = 192.
    play({
        {"first finger", finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f), {"began 0 (512, 384)"}},
        {"its mouse copy", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360, SDL_TOUCH_MOUSEID), {}},
        {"second finger", finger(SDL_FINGERDOWN, 9, 0.25f, 0.75f), {"began 1 (256, 192)"}},
        {"second moves", finger(SDL_FINGERMOTION, 9, 0.5f, 0.25f), {"moved 1 (512, 576)"}},
        {"first lifts", finger(SDL_FINGERUP, 71, 1, 1), {"ended 0 (1024, 0)"}},
        {"its mouse copy lifts", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1280, 720, SDL_TOUCH_MOUSEID), {}},
        {"a third takes the free id", finger(SDL_FINGERDOWN, 5, 0, 0), {"began 0 (0, 768)"}},
        {"a finger never down moves", finger(SDL_FINGERMOTION, 1234, 0.5f, 0.5f), {}},
        {"the mouse while two fingers are down",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         {"began 2 (0, 768)"}},
    });
}

TEST_F(SdlInputTest, EscapeTheBackKeyAndBackspaceAreTheBackKey) {
    // The letter is the counterpart: its release is not passed on at all, not even as another key.
    play({
        {"Escape", keyUp(SDLK_ESCAPE), {"key back"}},
        {"the phone's back key", keyUp(SDLK_AC_BACK), {"key back"}},
        {"Backspace without a text field", keyUp(SDLK_BACKSPACE), {"key back"}},
        {"a letter", keyUp(SDLK_a), {}},
    });
}

TEST_F(SdlInputTest, TypedTextGoesToTheAttachedFieldAndBackspaceDeletes) {
    eng::TextField* field = layer->addChild(eng::TextField::create("type here", "font.ttf", 20));
    // The limit counts characters, not bytes. Typing "héllo" leaves "héll", which is five bytes
    // because é takes two, and Backspace then removes the last l.
    field->setMaxLength(4);
    // Runs before attach() on purpose: text typed with no field attached must be lost and not kept
    // for the field that is attached later.
    play({{"typing with no field attached", typed("x"), {}}});
    EXPECT_EQ(field->text(), "");
    field->attach();
    play({
        {"typed", typed("h\xC3\xA9llo"), {}},  // five characters, room for four
        {"Backspace deletes instead of going back", keyUp(SDLK_BACKSPACE), {}},
    });
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
}

// A browser's input hands over text of any length; in SDL's events it keeps every character
// whole and, played back, types the same text.
TEST(TextEventPieces, FitOneEventEachWithoutCuttingACharacter) {
    const std::string euro = "\xE2\x82\xAC";  // three bytes
    std::string thirty, elevenEuros;
    for (int i = 0; i < 30; ++i) thirty += 'a';
    for (int i = 0; i < 11; ++i) elevenEuros += euro;
    // A piece holds at most 31 bytes, since the event's field also needs a closing zero. Eleven
    // euros are 33 bytes: ten of them fill 30, the next would make 33, so it moves to a second
    // piece. The malformed case is written as two literals because \xFF followed directly by b
    // would be read as one longer escape.
    const struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"Cat", {"Cat"}},
        {thirty + "b", {thirty + "b"}},  // 31 bytes and the zero: one event
        {thirty + "bc", {thirty + "b", "c"}},
        {thirty + euro, {thirty, euro}},  // the euro would not fit whole
        {elevenEuros, {elevenEuros.substr(0, 30), euro}},
        {"a\xFF"
         "b",
         {"ab"}},  // malformed bytes go, as when typed
    };
    for (const auto& c : cases) {
        const std::vector<std::string> pieces = eng::textEventPieces(c.text);
        EXPECT_EQ(pieces, c.pieces) << c.text;
        // Strictly less, so that every piece still has room for the closing zero in the event.
        for (const std::string& p : pieces) EXPECT_LT(p.size(), sizeof SDL_TextInputEvent{}.text) << c.text;
    }
}

TEST_F(SdlInputTest, InputInTheBackgroundIsDropped) {
    play({{"left down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360), {"began 0 (512, 384)"}}});
    game.engine.enterBackground();
    // The events are dropped for the scene but must still be followed: the button is noted as up
    // and finger 3 as down. Otherwise the click after the return would be ignored as a second
    // press, or would take touch 0 away from the finger.
    for (const SDL_Event& e :
         {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), finger(SDL_FINGERDOWN, 3, 0, 0), keyUp(SDLK_ESCAPE)})
        EXPECT_TRUE(input.handle(e));
    game.engine.enterForeground();
    // A letter's release makes no sound of its own, so anything heard in this first frame could
    // only be input left over from the background.
    play({
        {"nothing queued came through", keyUp(SDLK_a), {}},
        // The button went up while hidden, and the finger that came down then is still down.
        {"a new click is touch 1 beside the finger",
         button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         {"began 1 (0, 768)"}},
    });
}

TEST_F(SdlInputTest, ClosingEndsTheRunAndPhonesGoToTheBackground) {
    // False leaves the event to the caller. The other events here return true, closing included,
    // so the end of the run has to be read from ended() and not from this result.
    EXPECT_FALSE(input.handle(plain(SDL_WINDOWEVENT))) << "window events are the window's own";
    EXPECT_TRUE(input.handle(plain(SDL_APP_WILLENTERBACKGROUND)));
    EXPECT_TRUE(game.engine.inBackground());
    EXPECT_TRUE(input.handle(plain(SDL_APP_DIDENTERFOREGROUND)));
    EXPECT_FALSE(game.engine.inBackground());
    EXPECT_TRUE(input.handle(plain(SDL_QUIT)));
    EXPECT_TRUE(game.engine.ended());
}

}  // namespace
