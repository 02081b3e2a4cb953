// The JSON the driver prints: every event kind with exactly its own fields, the nodes of a dump
// in drawing order with their parents, boxes and kind-specific fields, and output that survives
// text which is not valid UTF-8.
#include <gtest/gtest.h>

#include <set>

#include "engine/dots.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "platform/desktop/dump_json.h"
#include "platform/window/event_json.h"

namespace {

using nlohmann::json;

// Images are 100 x 50, texts 10 units a character wide and as high as their size.
class FixedAssets : public eng::Assets {
public:
    // The size does not depend on the file name, so a test can work out a sprite's box by hand: an
    // image scaled by 1.1 and 2 is 110 x 100.
    eng::Loaded<eng::Size> imageSize(const std::string&) override { return {eng::Size{100, 50}, ""}; }
    // The width counts bytes, not letters, so a letter outside ASCII would be wider than 10 units.
    // "under" at size 20 measures 50 x 20.
    eng::Loaded<eng::Size> textSize(const std::string&, float size, const std::string& text) override {
        return {eng::Size{10.0f * static_cast<float>(text.size()), size}, ""};
    }
    eng::Loaded<eng::ParticleDesc> particleDesc(const std::string&) override { return {eng::ParticleDesc{}, ""}; }
    std::string soundError(const std::string&) override { return ""; }
};

// A layer with a known class name, to be found again in the dump's "scene" field and in the
// "screen" field of every node.
class NamedLayer : public eng::Layer {
public:
    std::string className() const override { return "NamedLayer"; }
};

// Collects the names at the top level only; nested objects are not entered. Comparing the result
// with a whole set fails on an extra field as well as on a missing one, which checking the fields
// one by one would not do.
std::set<std::string> keysOf(const json& j) {
    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.insert(key);
    return keys;
}

// Whole objects are compared, so a field that belongs to another kind, such as an empty "name" on
// "music_pause", fails its case just as a missing field does.
TEST(DriverJson, EachEventKindCarriesExactlyItsFields) {
    struct Case {
        eng::Event event;
        json expected;
    };
    // Each event sets only the fields its kind uses and leaves the rest at their defaults. The two
    // "scene" cases show that a false "fade" is still written rather than dropped as a default. A
    // time written here as the integer 2 matches a floating-point 2.0, because the JSON library
    // compares numbers by value.
    const Case cases[] = {
        {{.t = 1.5, .kind = "sound", .name = "click.mp3"}, {{"t", 1.5}, {"kind", "sound"}, {"name", "click.mp3"}}},
        {{.t = 2, .kind = "sound_stop_all"}, {{"t", 2}, {"kind", "sound_stop_all"}}},
        {{.t = 2, .kind = "sound_pause_all"}, {{"t", 2}, {"kind", "sound_pause_all"}}},
        {{.t = 2, .kind = "sound_resume_all"}, {{"t", 2}, {"kind", "sound_resume_all"}}},
        {{.t = 2, .kind = "music_pause"}, {{"t", 2}, {"kind", "music_pause"}}},
        {{.t = 2, .kind = "music_resume"}, {{"t", 2}, {"kind", "music_resume"}}},
        {{.t = 0, .kind = "host", .method = "showInterstitial"},
         {{"t", 0}, {"kind", "host"}, {"method", "showInterstitial"}}},
        {{.t = 0, .kind = "log", .tag = "main", .text = "ScreenSizeW:1024.000000"},
         {{"t", 0}, {"kind", "log"}, {"tag", "main"}, {"text", "ScreenSizeW:1024.000000"}}},
        {{.t = 3, .kind = "scene", .name = "All_LevelScreen", .fade = true},
         {{"t", 3}, {"kind", "scene"}, {"name", "All_LevelScreen"}, {"fade", true}}},
        {{.t = 3, .kind = "scene", .name = "MainScreenView", .fade = false},
         {{"t", 3}, {"kind", "scene"}, {"name", "MainScreenView"}, {"fade", false}}},
        {{.t = 4, .kind = "url", .url = "https://example.org/"},
         {{"t", 4}, {"kind", "url"}, {"url", "https://example.org/"}}},
        {{.t = 5, .kind = "end"}, {{"t", 5}, {"kind", "end"}}},
        {{.t = 0, .kind = "asset_error", .file = "a.png", .what = "missing"},
         {{"t", 0}, {"kind", "asset_error"}, {"file", "a.png"}, {"what", "missing"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(eventToJson(c.event), c.expected) << c.event.kind;

    // Cases 0 and 11 are the "sound" at 1.5 and the "end" at 5. The line has a time of its own,
    // 7.25, which replaces neither of theirs, and the events keep the order they were given in.
    const json line = eventsToJson(7.25, {cases[0].event, cases[11].event});
    // The inner braces build an array, since their elements are objects and not pairs of a name
    // and a value; the outer ones hold such pairs and build an object.
    EXPECT_EQ(line, (json{{"t", 7.25}, {"events", {cases[0].expected, cases[11].expected}}}));
    // Without events the field is still there as an empty array, so a reader can loop over it
    // without first testing for a missing or null value.
    EXPECT_EQ(eventsToJson(0, {}).at("events"), json::array());
}

TEST(DriverJson, TextThatIsNotUtf8StillMakesOneValidLine) {
    // The bytes ff and fe occur nowhere in valid UTF-8. The literal is split before the "b"
    // because a hex escape takes every hex digit that follows it, so "\xfeb" would be read as one
    // escape.
    const json event = eventToJson({.t = 0,
                                    .kind = "log",
                                    .tag = "x",
                                    .text = std::string("a\xff\xfe"
                                                        "b\n")});
    // The text ends in a real line feed. It has to leave as an escape, or a reader that takes one
    // line as one record would get two broken halves.
    const std::string line = jsonLine(event);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // The parser throws on invalid UTF-8, so reaching the next line already shows that the output
    // is valid JSON.
    const json back = json::parse(line);
    // EF BF BD is the replacement character U+FFFD. Each bad byte gets its own, so two bytes
    // become two characters, and the line feed comes back from its escape.
    EXPECT_EQ(back.at("text"), "a\xEF\xBF\xBD\xEF\xBF\xBD"
                               "b\n");
}

class DriverDump : public ::testing::Test {
protected:
    // The window is as large as the design resolution the tests set, so one design unit is one
    // window unit and the expected boxes need no scaling.
    eng::Engine engine{std::make_unique<FixedAssets>(), {1024, 768}};
};

TEST_F(DriverDump, NodesComeInDrawingOrderWithTheirParents) {
    engine.setDesignResolution({1024, 768});
    auto scene = std::make_unique<eng::Scene>();
    // The parent takes ownership and hands back a plain pointer. The pointers stay usable after
    // the scene is moved into the engine, and their ids are read there.
    auto* layer = scene->addChild(std::make_unique<NamedLayer>(), 0);
    // Added in an order unlike the drawing order: z first, then the order of adding.
    auto* front = layer->addChild(eng::Sprite::create("front.png"), 5);
    auto* back = layer->addChild(eng::Sprite::create("back.png"), -1);
    auto* middle = layer->addChild(eng::Sprite::create("middle.png"), 0);
    auto* under = front->addChild(eng::Label::create("under", "arial.ttf", 20), -3);
    auto* over = front->addChild(eng::DotNode::create(), 0);
    // Two dots at different places, so that the node's "dots" value below can be recognised as
    // their number.
    over->drawDot({1, 1}, 2, {});
    over->drawDot({5, 5}, 2, {});
    engine.runWithScene(std::move(scene));

    const json dump = dumpToJson(engine);
    EXPECT_EQ(keysOf(dump), (std::set<std::string>{"t", "input", "background", "fading", "scene", "nodes"}));
    // The name comes from the layer inside the scene, not from the eng::Scene object that holds
    // it.
    EXPECT_EQ(dump.at("scene"), "NamedLayer");
    EXPECT_EQ(dump.at("input"), true);
    EXPECT_EQ(dump.at("background"), false);
    EXPECT_EQ(dump.at("fading"), false);
    // The test runs no frame, so the game's clock has not moved.
    EXPECT_EQ(dump.at("t"), 0.0);

    std::vector<int> ids, parents;
    for (const json& n : dump.at("nodes")) {
        ids.push_back(n.at("id"));
        parents.push_back(n.at("parent"));
        // This holds for the nested nodes too: the label and the dots sit inside a sprite, yet
        // they name the layer they belong to.
        EXPECT_EQ(n.at("screen"), "NamedLayer");
    }
    // A child below zero draws before its parent.
    EXPECT_EQ(ids, (std::vector<int>{back->id(), layer->id(), middle->id(), under->id(), front->id(), over->id()}));
    // The layer's parent is 0 because the scene above it is not listed as a node. A parent may
    // come after its child: the first node, back, names the layer, which is second. A reader
    // therefore has to collect all nodes before linking them.
    EXPECT_EQ(parents, (std::vector<int>{layer->id(), 0, layer->id(), front->id(), layer->id(), front->id()}));

    // The indices follow the order checked above: 0 is back, 1 the layer, 3 under and 5 over.
    const json& nodes = dump.at("nodes");
    EXPECT_EQ(nodes[1].at("kind"), "layer");
    EXPECT_EQ(nodes[0].at("kind"), "sprite");
    EXPECT_EQ(nodes[0].at("image"), "back.png");
    EXPECT_EQ(nodes[3].at("kind"), "label");
    EXPECT_EQ(nodes[3].at("text"), "under");
    EXPECT_EQ(nodes[5].at("kind"), "dots");
    EXPECT_EQ(nodes[5].at("dots"), 2);
    EXPECT_FALSE(nodes[1].contains("image"));
    EXPECT_FALSE(nodes[0].contains("text"));
}

TEST_F(DriverDump, NodeFieldsAndTheBoxInWindowUnits) {
    engine.setDesignResolution({1024, 768});
    auto scene = std::make_unique<eng::Scene>();
    auto* layer = scene->addChild(std::make_unique<NamedLayer>(), 0);
    // The layer is shifted, so the sprite's box must include the layer's transform.
    layer->setPosition(10, 20);
    auto* sprite = layer->addChild(eng::Sprite::create("ball.png"), 7);
    sprite->setPosition(200, 100);
    sprite->setScale(1.1f, 2.0f);
    sprite->setRotation(0);
    sprite->setOpacity(250);
    // A hidden node is still listed, with "visible" false and its box, so a script can tell hidden
    // from absent.
    sprite->setVisible(false);
    sprite->setTag(10);
    auto* field = layer->addChild(eng::TextField::create("Click here to type ", "arial.ttf", 25), 8);
    engine.runWithScene(std::move(scene));

    const json dump = dumpToJson(engine);
    // Both children have a z of zero or more, so the layer is drawn first as node 0, the sprite
    // with z 7 is node 1 and the field with z 8 is node 2.
    const json& s = dump.at("nodes")[1];
    EXPECT_EQ(keysOf(s), (std::set<std::string>{"id", "parent", "screen", "kind", "image", "x", "y", "sx", "sy",
                                                "rotation", "opacity", "visible", "tag", "z", "actions", "box"}));
    EXPECT_EQ(s.at("x"), 200.0);
    EXPECT_EQ(s.at("y"), 100.0);
    // A float is written with the digits that read back as that float.
    EXPECT_EQ(s.at("sx").dump(), "1.1");
    // The short form loses nothing: 1.1 is read as a double and narrowed to exactly the float that
    // was set.
    EXPECT_EQ(static_cast<float>(s.at("sx").get<double>()), 1.1f);
    EXPECT_EQ(s.at("sy"), 2.0);
    EXPECT_EQ(s.at("opacity"), 250);
    EXPECT_EQ(s.at("visible"), false);
    EXPECT_EQ(s.at("tag"), 10);
    EXPECT_EQ(s.at("z"), 7);
    EXPECT_EQ(s.at("actions"), 0);
    const json& box = s.at("box");
    // Stops the test here if the size is wrong, since the loop below indexes four numbers.
    ASSERT_EQ(box.size(), 4u);
    // Left, lower y, right, upper y: the sprite's centre is at 210, 120 and its half size is 55 x
    // 50, which gives 155, 70, 265, 170.
    const float expected[4] = {10 + 200 - 55, 20 + 100 - 50, 10 + 200 + 55, 20 + 100 + 50};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(box[i].get<double>(), expected[i], 1e-3) << i;

    const json& f = dump.at("nodes")[2];
    EXPECT_EQ(f.at("id"), field->id());
    EXPECT_EQ(f.at("kind"), "textfield");
    // The prompt is kept apart from the typed text, so an untouched field is not mistaken for one
    // that holds the prompt's words.
    EXPECT_EQ(f.at("text"), "");
    EXPECT_EQ(f.at("placeholder"), "Click here to type ");
    EXPECT_EQ(f.at("attached"), false);
    field->attach();
    field->insertText("cat");
    // A dump is a snapshot: the first one keeps its old values, so the typed text shows only in a
    // new one.
    const json after = dumpToJson(engine);
    const json& typed = after.at("nodes")[2];
    EXPECT_EQ(typed.at("text"), "cat");
    EXPECT_EQ(typed.at("attached"), true);
}

// The fields stay present with empty values when no scene was ever run, so a reader needs no
// special case.
TEST_F(DriverDump, WithoutAScene) {
    const json dump = dumpToJson(engine);
    EXPECT_EQ(dump.at("scene"), "");
    EXPECT_EQ(dump.at("nodes"), json::array());
}

}  // namespace
