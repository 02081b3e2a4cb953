// Missing or broken content never stops the game: one log line naming the file and the fault,
// a visible placeholder for an image, nothing heard for a sound, nothing shown for an effect.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "fake_assets.h"
#include "harness/param_name.h"

namespace {

// Runs a table of faulty uses through one parameterised test: start a scene, repeat the use three
// times with frames in between, then read the engine's event list. That list shows what was
// reported, and a recording sound backend shows what would have been heard. The plain tests after
// it check how a placeholder image, a silent sound and a dead effect behave once the fault has
// been met.
class CountingSound : public eng::SoundBackend {
public:
    explicit CountingSound(std::vector<std::string>& played) : played_(played) {}
    void play(const std::string& file, float) override { played_.push_back(file); }
    void stop(const std::string&) override {}
    void stopAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}

private:
    // Held by reference because the engine takes over the backend through a unique_ptr, while the
    // test goes on reading its own vector.
    std::vector<std::string>& played_;
};

// `what` names the test, so it must differ from row to row. `file` must equal the file of the
// asset_error event, while `fault` need only occur somewhere in its text. `use` runs three times
// on one engine and must bear repeating.
struct FaultCase {
    const char* what;
    const char* file;
    const char* fault;
    std::function<void(TinyEngine&, TestLayer*)> use;
};

const FaultCase kFaults[] = {
    {"missing image", "nowhere.png", "missing",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::Sprite::create("nowhere.png")); }},
    {"broken image", "torn.png", "cannot decode: bad header",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::Sprite::create("torn.png")); }},
    {"image set later", "nowhere.png", "missing",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::Sprite::create("ball.png"))->setTexture("nowhere.png"); }},
    {"missing sound", "silence.mp3", "missing", [](TinyEngine& t, TestLayer*) { t.engine.playEffect("silence.mp3"); }},
    {"broken sound", "hiss.mp3", "cannot decode: not an mp3 stream",
     [](TinyEngine& t, TestLayer*) { t.engine.playEffect("hiss.mp3"); }},
    {"missing font", "nofont.ttf", "missing",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::Label::create("12", "nofont.ttf", 30)); }},
    {"text field in a missing font", "nofont.ttf", "missing",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::TextField::create("type", "nofont.ttf", 30)); }},
    {"missing effect", "smoke.plist", "missing",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::ParticleSystem::create("smoke.plist")); }},
    {"garbled effect", "garbled.plist", "not XML",
     [](TinyEngine&, TestLayer* l) { l->addChild(eng::ParticleSystem::create("garbled.plist")); }},
    {"effect with a missing texture", "nowhere.png", "missing",
     [](TinyEngine& t, TestLayer* l) {
         // The description itself is sound, so the fault belongs to the texture it names: the row
         // expects nowhere.png, not dusty.plist. Writing the same entry again in each round
         // changes nothing.
         t.assets->particles["dusty.plist"] =
             "<plist><dict><key>textureFileName</key><string>nowhere.png</string></dict></plist>";
         l->addChild(eng::ParticleSystem::create("dusty.plist"));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase; without it a failing row prints as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class MissingAsset : public testing::TestWithParam<FaultCase> {};

TEST_P(MissingAsset, LogsOneLineNamingFileAndFaultAndGoesOn) {
    const FaultCase& c = GetParam();
    TinyEngine t;
    std::vector<std::string> played;
    t.engine.setSoundBackend(std::make_unique<CountingSound>(played));
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    // Drops whatever starting the scene recorded, so that the counts below come from the faulty
    // use alone.
    t.engine.events().clear();
    // Three uses of the same file must still give one log line and one event, so a fault reported
    // per use or per frame would fail here.
    for (int i = 0; i < 3; ++i) {
        c.use(t, layer);
        t.frames(10);
    }
    std::vector<std::string> lines;
    int faults = 0;
    for (const eng::Event& e : t.engine.events().all()) {
        if (e.kind == "log") lines.push_back(e.tag + ": " + e.text);
        if (e.kind == "asset_error") {
            ++faults;
            EXPECT_EQ(e.file, c.file);
            EXPECT_NE(e.what.find(c.fault), std::string::npos) << e.what;
        }
    }
    // Stops the test here when nothing was logged, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
    EXPECT_EQ(faults, 1);
    EXPECT_TRUE(played.empty()) << "a faulty sound is not played";
}

// GoogleTest allows no spaces in test names, so the free text goes through paramName first.
INSTANTIATE_TEST_SUITE_P(Assets, MissingAsset, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return paramName(info.param.what); });

TEST(MissingAsset, ImageShowsAVisiblePlaceholderOfFixedSize) {
    TinyEngine t;
    for (const char* file : {"nowhere.png", "torn.png"}) {
        auto s = eng::Sprite::create(file);
        s->setPosition(200, 200);
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->contentSize(), eng::Engine::kPlaceholderSize);
        EXPECT_EQ(s->contentSize(), (eng::Size{64, 64}));
        // With the anchor in the middle, 64 units about 200 span 200 - 32 = 168 to 200 + 32 = 232.
        EXPECT_EQ(s->boundingBox(), (eng::Rect{168, 168, 232, 232}));
        // It still answers touches like any sprite.
        EXPECT_TRUE(s->boundingBox().contains({200, 200}));
    }
}

TEST(MissingAsset, SoundIsRecordedButNotHeard) {
    TinyEngine t;
    std::vector<std::string> played;
    t.engine.setSoundBackend(std::make_unique<CountingSound>(played));
    t.engine.playEffect("silence.mp3");
    // A good sound between two faulty ones shows that the fault silences just its own file.
    t.engine.playEffect("click.mp3");
    t.engine.playEffect("silence.mp3");
    EXPECT_EQ(played, (std::vector<std::string>{"click.mp3"}));
    std::vector<std::string> sounds;
    for (const eng::Event& e : t.engine.events().all())
        if (e.kind == "sound") sounds.push_back(e.name);
    EXPECT_EQ(sounds, (std::vector<std::string>{"silence.mp3", "click.mp3", "silence.mp3"}));
}

TEST(MissingAsset, EffectShowsNothingAndIgnoresStopAndReset) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* p = layer->addChild(eng::ParticleSystem::create("smoke.plist"));
    EXPECT_FALSE(p->isEmitting());
    t.frames(30);
    // On a working effect reset starts emission again; here there is no description to start from,
    // so it must stay idle.
    p->reset();
    EXPECT_FALSE(p->isEmitting());
    t.frames(30);
    p->stop();
    EXPECT_TRUE(p->particles().empty());
}

}  // namespace
