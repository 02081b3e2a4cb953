// The one-line text field: placeholder, font, alignment and colour; its own touch area that
// attaches and detaches the keyboard; typed text up to a maximum length in characters; and the
// attach / detach / insert / delete events.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/textfield.h"
#include "fake_assets.h"

namespace {

using Ev = eng::TextField::Event;

// A running scene with one layer and one field, plus helpers that queue input and run a frame to
// deliver it. The handlers log into `events` in order, which lets tests check the sequence as well
// as the end state.
struct Stage {
    TinyEngine t;
    TestLayer* layer = nullptr;
    eng::TextField* field = nullptr;
    std::vector<std::string> events;  // "attach", "detach", "insert:TEXT", "delete:TEXT"

    Stage() {
        // sceneWithLayer fills in `layer`, which add() needs, so this has to come first.
        t.engine.runWithScene(sceneWithLayer(layer));
        field = add("Type here");
    }
    eng::TextField* add(const std::string& placeholder) {
        auto* f = layer->addChild(eng::TextField::create(placeholder, "arial.ttf", 20));
        // The handler keeps `this`, so a Stage must stay where it was built; the placeholder is
        // copied because the argument ends with add().
        f->setEventHandler([this, placeholder](eng::TextField* self, Ev e) {
            // The first field logs bare names and others put their placeholder in front: "attach"
            // against "Other attach".
            const std::string who = placeholder == "Type here" ? "" : placeholder + " ";
            switch (e) {
            case Ev::Attach: events.push_back(who + "attach"); break;
            case Ev::Detach: events.push_back(who + "detach"); break;
            // The text is read while the event is handled, so the log shows it with the change
            // already made: typing "c" after "ab" gives "insert:abc".
            case Ev::Insert: events.push_back(who + "insert:" + self->text()); break;
            case Ev::Delete: events.push_back(who + "delete:" + self->text()); break;
            }
        });
        return f;
    }
    void tap(eng::Vec2 at) {
        // Touches are only queued here; the one frame below handles both the press and the
        // release.
        t.engine.queueTouch(eng::TouchPhase::Began, 0, at);
        t.engine.queueTouch(eng::TouchPhase::Ended, 0, at);
        t.frames(1);
    }
    void type(const std::string& text) {
        t.engine.queueText(text);
        t.frames(1);
    }
    void backspace() {
        t.engine.queueKey(eng::Key::Backspace);
        t.frames(1);
    }
    // Hands out the log and leaves it empty, so that the next check sees new events only. Tests
    // also call it just to drop the "attach" they caused while setting up.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

TEST(TextField, ShowsItsPlaceholderUntilTextIsTyped) {
    Stage s;
    EXPECT_EQ(s.field->placeholder(), "Type here");
    EXPECT_EQ(s.field->text(), "");
    EXPECT_EQ(s.field->font(), "arial.ttf");
    EXPECT_EQ(s.field->fontSize(), 20);
    EXPECT_EQ(s.field->kind(), eng::NodeKind::TextField);
    // The fake font gives 10 units per character at size 20: nine characters in "Type here" make
    // 90, two in "hi" make 20.
    EXPECT_EQ(s.field->contentSize(), (eng::Size{90, 20}));  // sized by the placeholder
    s.field->attach();
    s.type("hi");
    EXPECT_EQ(s.field->contentSize(), (eng::Size{20, 20}));  // sized by the text
    // Two deletes empty the text, and the box goes back to the placeholder's width.
    s.backspace();
    s.backspace();
    EXPECT_EQ(s.field->contentSize(), (eng::Size{90, 20}));
}

TEST(TextField, KeepsAlignmentAndColour) {
    Stage s;
    EXPECT_EQ(s.field->hAlign(), eng::TextField::HAlign::Left);
    EXPECT_EQ(s.field->vAlign(), eng::TextField::VAlign::Center);
    s.field->setAlignment(eng::TextField::HAlign::Center, eng::TextField::VAlign::Top);
    s.field->setColor({10, 20, 30, 255});
    EXPECT_EQ(s.field->hAlign(), eng::TextField::HAlign::Center);
    EXPECT_EQ(s.field->vAlign(), eng::TextField::VAlign::Top);
    EXPECT_EQ(s.field->color(), (eng::Color{10, 20, 30, 255}));
}

TEST(TextField, OwnTouchAreaIsCentredOnTheFieldInWindowUnits) {
    Stage s;
    s.field->setPosition(500, 400);
    // Without a touch size the area is the 90 x 20 text box about (500, 400): 500 - 45 = 455 and
    // 400 - 10 = 390.
    EXPECT_EQ(s.field->touchArea(), (eng::Rect{455, 390, 545, 410}));  // the text's box
    s.field->setTouchSize({300, 100});
    EXPECT_EQ(s.field->touchArea(), (eng::Rect{350, 350, 650, 450}));
    // Through a layer squeezed to 0.9 in x about the window centre.
    s.layer->setScaleX(0.9f);
    const eng::Rect r = s.field->touchArea();
    // The left edge moves from 350 to 366.2 and the right from 650 to 636.2, both towards x = 512;
    // y is left alone. The tolerance allows for float rounding.
    EXPECT_NEAR(r.minX, 512 + 0.9f * (350 - 512), 1e-3);
    EXPECT_NEAR(r.maxX, 512 + 0.9f * (650 - 512), 1e-3);
    EXPECT_EQ(r.minY, 350);
}

TEST(TextField, TouchInsideAttachesAndTouchElsewhereDetaches) {
    Stage s;
    s.field->setPosition(500, 400);
    s.field->setTouchSize({300, 100});
    struct Step {
        eng::Vec2 at;
        bool attached;
    };
    // The area runs from (350, 350) to (650, 450). The second and third taps hit opposite corners,
    // and the fourth misses by one unit.
    const Step steps[] = {
        {{100, 100}, false}, {{350, 350}, true}, {{650, 450}, true},  // edges count
        {{651, 450}, false}, {{500, 400}, true},
    };
    for (const Step& st : steps) {
        s.tap(st.at);
        EXPECT_EQ(s.field->isAttached(), st.attached) << st.at.x << ", " << st.at.y;
        // The engine's idea of the attached field has to agree with the field's own after each
        // tap.
        EXPECT_EQ(s.t.engine.attachedField(), st.attached ? s.field : nullptr);
    }
    // Five taps make three events: the first tap misses a field that is not attached, and the
    // third hits one that already is.
    EXPECT_EQ(s.take(), (std::vector<std::string>{"attach", "detach", "attach"}));
}

TEST(TextField, TouchesNeedInputOn) {
    Stage s;
    s.field->setPosition(500, 400);
    s.t.engine.setInputEnabled(false);
    s.tap({500, 400});
    EXPECT_FALSE(s.field->isAttached());
    // Switching input back on does not replay the earlier tap; a new one is needed to attach.
    s.t.engine.setInputEnabled(true);
    s.tap({500, 400});
    EXPECT_TRUE(s.field->isAttached());
}

TEST(TextField, AttachingOneDetachesTheOther) {
    Stage s;
    auto* other = s.add("Other");
    s.field->attach();
    s.field->attach();  // already attached: no second event
    other->attach();
    EXPECT_FALSE(s.field->isAttached());
    EXPECT_EQ(s.t.engine.attachedField(), other);
    other->detach();
    other->detach();
    // The old field's detach comes before the new one's attach, and repeating either call adds
    // nothing.
    EXPECT_EQ(s.take(), (std::vector<std::string>{"attach", "detach", "Other attach", "Other detach"}));
    EXPECT_EQ(s.t.engine.attachedField(), nullptr);
}

TEST(TextField, TypingGoesToTheAttachedFieldOnly) {
    Stage s;
    // Text typed with no field attached is thrown away: it does not turn up once the field
    // attaches, or the text below would start with "lost".
    s.type("lost");
    EXPECT_EQ(s.field->text(), "");
    s.field->attach();
    s.take();
    s.type("ab");
    s.type("c");
    s.backspace();
    EXPECT_EQ(s.field->text(), "ab");
    EXPECT_EQ(s.take(), (std::vector<std::string>{"insert:ab", "insert:abc", "delete:ab"}));
}

TEST(TextField, BackspaceDeletesInsteadOfGoingBackWhileAttached) {
    Stage s;
    int backs = 0;
    auto keys = std::make_unique<eng::KeyListener>();
    // The comparison adds 1 for the back key and 0 for others, so `backs` counts back presses
    // alone.
    keys->released = [&](eng::Key k) { backs += k == eng::Key::Back; };
    s.layer->addListener(std::move(keys));
    s.field->attach();
    s.type("x");
    s.backspace();
    s.backspace();  // nothing left: no event, and still not the back key
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(s.take(), (std::vector<std::string>{"attach", "insert:x", "delete:"}));
    s.field->detach();
    // With the field detached, the same Backspace key reaches the listener as Key::Back.
    s.backspace();
    EXPECT_EQ(backs, 1);
}

// Typing is input like touches and keys: while the flag is off or a fade runs, text and the
// deleting backspace are dropped, not kept for later, and the field stays attached.
TEST(TextField, TypingAndDeletingNeedInputOn) {
    // Each entry shuts input off in its own way on a fresh Stage, and the same checks then run for
    // both.
    const std::pair<const char*, std::function<void(Stage&)>> silencers[] = {
        {"input flag off", [](Stage& s) { s.t.engine.setInputEnabled(false); }},
        {"fade running",
         [](Stage& s) {
             TestLayer* next = nullptr;
             s.t.engine.replaceScene(sceneWithLayer(next, "Next"), true);
             // The fade is under way only after a frame. Without the check below, typing into a
             // scene not yet fading would test nothing.
             s.t.frames(1);
             ASSERT_TRUE(s.t.engine.isFading());
         }},
    };
    for (const auto& [name, silence] : silencers) {
        Stage s;
        s.field->attach();
        s.type("ab");
        s.take();
        silence(s);
        // Queued and run through a frame while input is off, so this is when the text must be
        // dropped.
        s.type("cd");
        s.backspace();
        EXPECT_EQ(s.field->text(), "ab") << name;
        EXPECT_TRUE(s.field->isAttached()) << name;
        EXPECT_TRUE(s.take().empty()) << name;
        if (s.t.engine.isFading()) continue;  // the field leaves with its scene at the fade's end
        s.t.engine.setInputEnabled(true);
        // Had "cd" or the backspace been kept for later, the result would differ from "abe".
        s.type("e");
        EXPECT_EQ(s.field->text(), "abe") << name;
    }
}

TEST(TextField, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        const char* what;
        int max;
        std::vector<std::string> typed;
        std::string text;
        int inserts;
    };
    const std::string e = "\xC3\xA9";              // é, two bytes
    const std::string star = "\xE2\x98\x85";       // ★, three bytes
    const std::string smile = "\xF0\x9F\x98\x80";  // 😀, four bytes
    // A maximum of 0 means no limit. In "mixed widths" four characters take 1 + 3 + 4 + 2 = 10
    // bytes and the "z" is the fifth, so it is cut. In the malformed case \xFF can start no
    // character and \xC3 lacks its second byte; the literal is split there because "b" would
    // otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"no limit", 0, {"abcdefghij", "klm"}, "abcdefghijklm", 2},
        {"ascii cut", 3, {"abcdef"}, "abc", 1},
        {"two-byte characters", 3, {e + e + e + e}, e + e + e, 1},
        {"mixed widths", 4, {"a" + star, smile + e + "z"}, "a" + star + smile + e, 2},
        {"full field ignores more", 2, {"ab", "c", e}, "ab", 1},
        {"one line only", 5, {"a\nb\rc"}, "abc", 1},
        {"malformed bytes are dropped",
         5,
         {"a\xFF\xC3"
          "b"},
         "ab",
         1},
        {"only a newline inserts nothing", 5, {"\n"}, "", 0},
    };
    for (const Case& c : cases) {
        Stage s;
        s.field->setMaxLength(c.max);
        EXPECT_EQ(s.field->maxLength(), c.max);
        s.field->attach();
        s.take();
        for (const std::string& text : c.typed) s.type(text);
        EXPECT_EQ(s.field->text(), c.text) << c.what;
        // Counts events, not characters: a cut insert is still one event, while text of which
        // nothing is kept makes none. For "full field ignores more", three typings give one.
        EXPECT_EQ(static_cast<int>(s.take().size()), c.inserts) << c.what;
    }
}

TEST(TextField, DeleteRemovesOneWholeCharacter) {
    Stage s;
    s.field->attach();
    // One, two and four bytes: each backspace has to take a whole character, first four bytes and
    // then two, or a broken piece would stay behind.
    s.type("a\xC3\xA9\xF0\x9F\x98\x80");
    s.backspace();
    EXPECT_EQ(s.field->text(), "a\xC3\xA9");
    s.backspace();
    EXPECT_EQ(s.field->text(), "a");
    // With a maximum of 2, room comes back after a delete.
    s.field->setMaxLength(2);
    // The field holds "a", so just one of the two characters fits.
    s.type("bc");
    EXPECT_EQ(s.field->text(), "ab");
    s.backspace();
    // The star takes three bytes but fills the single free place.
    s.type("\xE2\x98\x85");
    EXPECT_EQ(s.field->text(), "a\xE2\x98\x85");
}

TEST(TextField, AttachedFieldLeavingTheSceneLetsGoOfTheKeyboard) {
    Stage s;
    s.field->attach();
    s.field->removeFromParent();
    // The engine is asked and not the field, since the field may be gone once its parent has let
    // go of it.
    s.t.frames(1);
    EXPECT_EQ(s.t.engine.attachedField(), nullptr);
    // Nothing is checked after this: typing and deleting with the field gone just have to pass
    // without a crash.
    s.type("abc");
    s.backspace();
}

}  // namespace
