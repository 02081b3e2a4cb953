// Particle effects: the description format, emission at its rate up to its cap, particles that
// live their lifespan, stop and reset, the node's own coordinates, and a generator of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles.h"
#include "fake_assets.h"

namespace {

// Wraps keys in the smallest document the parser accepts, for the tests of the description format;
// these check defaults, each key, rejected input and number reading against a C++ stream. The
// tests of running effects build on Stage instead, which holds an engine with a running scene and
// derives variants from one steady description. They step whole frames of 1/60 s and count or
// inspect the particles, so their expected numbers follow from rate, lifespan and frame count. A
// particle born in one frame first moves and ages in the next, which is why many tests run one
// frame more than the time they measure.
std::string plist(const std::string& body) { return "<plist version=\"1.0\"><dict>" + body + "</dict></plist>"; }

TEST(ParticleDesc, EmptyDictionaryGivesTheDefaults) {
    std::string error;
    const auto d = eng::parseParticleDesc(plist(""), error);
    // An assertion and not an expectation, because d is dereferenced from here on.
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->maxParticles, 100);
    EXPECT_EQ(d->duration, -1);
    EXPECT_EQ(d->lifespan, 1);
    EXPECT_EQ(d->speed, 100);
    EXPECT_EQ(d->angle, 90);
    EXPECT_EQ(d->startSize, 10);
    EXPECT_EQ(d->endSize, -1);
    EXPECT_EQ(d->startColor[3], 1);
    EXPECT_EQ(d->endColor[3], 0);
    EXPECT_FALSE(d->additive);
}

// Besides the known keys the text holds one the parser does not know, which must be skipped
// without an error. The palette's six numbers make two colours of three channels, whereas
// startColor and its like take four.
TEST(ParticleDesc, ReadsEveryKey) {
    std::string error;
    const auto d = eng::parseParticleDesc(plist(R"(
        <key>maxParticles</key><integer>250</integer>
        <key>duration</key><real>1.5</real>
        <key>emissionRate</key><real>80</real>
        <key>lifespan</key><real>0.75</real>
        <key>lifespanVariance</key><real>0.25</real>
        <key>speed</key><real>120</real>
        <key>speedVariance</key><real>30</real>
        <key>angle</key><real>45</real>
        <key>angleVariance</key><real>10</real>
        <key>gravityX</key><real>5</real>
        <key>gravityY</key><real>-200</real>
        <key>positionVarianceX</key><real>16</real>
        <key>positionVarianceY</key><real>8</real>
        <key>startSize</key><real>20</real>
        <key>startSizeVariance</key><real>4</real>
        <key>endSize</key><real>2</real>
        <key>endSizeVariance</key><real>1</real>
        <key>startColor</key><string>1 0.5 0 1</string>
        <key>startColorVariance</key><string>0 0.1 0.1 0</string>
        <key>endColor</key><string>0.2 0.2 1 0</string>
        <key>endColorVariance</key><string>0 0 0.5 0</string>
        <key>palette</key><string>1 0.2 0.3  0.1 0.6 1</string>
        <key>spin</key><real>90</real>
        <key>spinVariance</key><real>30</real>
        <key>textureFileName</key><string>star.png</string>
        <key>additive</key><true/>
        <key>aKeyOfALaterVersion</key><string>whatever</string>
    )"),
                                          error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->maxParticles, 250);
    EXPECT_EQ(d->duration, 1.5f);
    EXPECT_EQ(d->emissionRate, 80);
    EXPECT_EQ(d->lifespan, 0.75f);
    EXPECT_EQ(d->lifespanVariance, 0.25f);
    EXPECT_EQ(d->speed, 120);
    EXPECT_EQ(d->speedVariance, 30);
    EXPECT_EQ(d->angle, 45);
    EXPECT_EQ(d->angleVariance, 10);
    EXPECT_EQ(d->gravity, (eng::Vec2{5, -200}));
    EXPECT_EQ(d->positionVariance, (eng::Vec2{16, 8}));
    EXPECT_EQ(d->startSize, 20);
    EXPECT_EQ(d->startSizeVariance, 4);
    EXPECT_EQ(d->endSize, 2);
    EXPECT_EQ(d->endSizeVariance, 1);
    EXPECT_EQ(d->startColor[1], 0.5f);
    EXPECT_EQ(d->startColorVariance[2], 0.1f);
    EXPECT_EQ(d->endColor[2], 1);
    EXPECT_EQ(d->endColorVariance[2], 0.5f);
    EXPECT_EQ(d->palette, (std::vector<std::array<float, 3>>{{1, 0.2f, 0.3f}, {0.1f, 0.6f, 1}}));
    EXPECT_EQ(d->spin, 90);
    EXPECT_EQ(d->spinVariance, 30);
    EXPECT_EQ(d->texture, "star.png");
    EXPECT_TRUE(d->additive);
}

TEST(ParticleDesc, RejectsWhatIsNotADescription) {
    std::string tooMany;
    // The loop includes kMaxPalette itself, so the text holds exactly one colour more than is
    // allowed.
    for (int i = 0; i <= eng::ParticleDesc::kMaxPalette; ++i) tooMany += "1 1 1 ";
    struct Case {
        const char* what;
        std::string text;
        // Looked for as a part of the message: for a bad value it is the name of the key, so the
        // message must tell which key was wrong.
        const char* error;
    };
    const Case cases[] = {
        {"not XML", "<plist><dict>", "not XML"},
        {"empty file", "", "not XML"},
        {"another root", "<svg/>", "no <plist><dict>"},
        {"text for a number", plist("<key>speed</key><string>fast</string>"), "speed"},
        {"key without value", plist("<key>lifespan</key>"), "lifespan"},
        {"colour with three channels", plist("<key>startColor</key><string>1 1 1</string>"), "startColor"},
        {"number for a flag", plist("<key>additive</key><integer>1</integer>"), "additive"},
        {"zero lifespan", plist("<key>lifespan</key><real>0</real>"), "lifespan"},
        {"negative lifespan", plist("<key>lifespan</key><real>-1</real>"), "lifespan"},
        {"infinite rate", plist("<key>emissionRate</key><real>inf</real>"), "emissionRate"},
        {"NaN lifespan", plist("<key>lifespan</key><real>nan</real>"), "lifespan"},
        // Beyond a million, a particle's angle, speed or size overflows to no number at all.
        {"huge angle", plist("<key>angle</key><real>3e38</real>"), "angle"},
        {"huge speed", plist("<key>speed</key><real>-1e7</real>"), "speed"},
        {"huge gravity", plist("<key>gravityY</key><integer>2000000</integer>"), "gravityY"},
        {"huge size spread", plist("<key>startSizeVariance</key><real>3e38</real>"), "startSizeVariance"},
        {"huge spin", plist("<key>spin</key><real>3e38</real>"), "spin"},
        {"palette cut in a colour", plist("<key>palette</key><string>1 0 0  0 1</string>"), "palette"},
        {"empty palette", plist("<key>palette</key><string></string>"), "palette"},
        {"word in a palette", plist("<key>palette</key><string>1 0 red</string>"), "palette"},
        {"NaN in a palette", plist("<key>palette</key><string>1 nan 0</string>"), "palette"},
        {"palette of 33 colours", plist("<key>palette</key><string>" + tooMany + "</string>"), "palette"},
        {"number for a texture", plist("<key>textureFileName</key><integer>3</integer>"), "textureFileName"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the case before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(eng::parseParticleDesc(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// The colours' and palette's numbers are read as a C++ stream in the "C" locale reads floats, one
// after another, though the engine reads them without streams; these are that stream's reading.
bool streamColor(const std::string& text, std::array<float, 4>& out) {
    // Stops after four numbers and ignores what follows: "1 2 3 4 and more" is a valid colour, "1
    // 2 3" is not.
    std::istringstream in(text);
    for (float& v : out)
        if (!(in >> v)) return false;
    return true;
}

// Unlike a colour, a palette must use up the whole text, and its numbers must come in threes.
bool streamPalette(const std::string& text, std::vector<std::array<float, 3>>& out) {
    std::istringstream in(text);
    std::vector<float> numbers;
    for (float v; in >> v;) {
        // Checked once a further number has been read, so a palette of exactly kMaxPalette colours
        // passes and the next number refuses it.
        if (numbers.size() >= 3 * eng::ParticleDesc::kMaxPalette) return false;
        numbers.push_back(v);
    }
    // The loop ends on a bad word as well as at the end of the text, and eof tells them apart. A
    // broken number that runs to the very end also sets eof: "1 2 3 4 5 6 7e" fails on "7e" but
    // keeps the six before it, giving two colours. In "1 2 3 4 5 6 7x" the 7 is read and the x
    // stops the stream short of the end, so it is refused.
    if (!in.eof() || numbers.empty() || numbers.size() % 3 != 0) return false;
    for (std::size_t i = 0; i < numbers.size(); i += 3) out.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
    return true;
}

// Each text serves as both startColor and palette, and the two readings may disagree: "1 2 3" is a
// palette but no colour, "1 2 3 4 and more" a colour but no palette. The parser must accept the
// description just when both stream readings succeed.
TEST(ParticleDesc, ReadsNumbersAsAStreamDoes) {
    const char* const texts[] = {"1 0.5 0 1",
                                 " \t\n1 2 3 4\r\n",
                                 "1 2 3 4 and more",
                                 "1 2 3",
                                 "1 2 3 ",
                                 "+1 -2 .5 5.",
                                 "1e2 1E-2 1e+2 0",
                                 "1e 2 3 4",
                                 "1e+ 2 3 4",
                                 "1ex 2 3 4",
                                 "1 2 3 4e",
                                 "1 2 3 4 5 6e",
                                 "1 2 3 4 5 6 7e",
                                 "1 2 3 4 5 6 -",
                                 "1.5.5 2 3 4",
                                 "1..5 2 3",
                                 "0x10 1 1 1",
                                 "007 08 1 1",
                                 "- 1 2 3",
                                 ". 1 2 3",
                                 ".e1 1 2 3",
                                 "1e5e5 1 2 3",
                                 "3e38 1 1 1",
                                 "4e38 1 1 1",
                                 "-4e38 0 0",
                                 "1e-40 1e-50 0 1",
                                 "inf 1 1 1",
                                 "nan 1 1",
                                 "1,5 2 3 4",
                                 "1 2 3x",
                                 "1 2 3 4 5 6 7x",
                                 "1 2 3 4 5 6 .e",
                                 "1 2 3 4 5 6 -e",
                                 "",
                                 "   ",
                                 "\v\f1 1 1"};
    for (const char* text : texts) {
        std::array<float, 4> color{};
        const bool colorRead = streamColor(text, color);
        std::vector<std::array<float, 3>> palette;
        const bool paletteRead = streamPalette(text, palette);
        std::string error;
        // The text goes in unescaped, so a new entry in the list must not contain < or &, which
        // would change the XML itself.
        const auto d = eng::parseParticleDesc(plist(std::string("<key>startColor</key><string>") + text +
                                                    "</string><key>palette</key><string>" + text + "</string>"),
                                              error);
        // Values are compared exactly, so the engine must round to the same float as the stream
        // does, also for tiny numbers such as 1e-40.
        if (colorRead && paletteRead) {
            ASSERT_TRUE(d) << text << ": " << error;
            EXPECT_EQ(std::vector<float>(d->startColor, d->startColor + 4),
                      std::vector<float>(color.begin(), color.end()))
                << text;
            EXPECT_EQ(d->palette, palette) << text;
            continue;
        }
        ASSERT_FALSE(d) << text;
        // The first bad key is the one named: the colour comes first.
        EXPECT_NE(error.find(colorRead ? "palette" : "startColor"), std::string::npos) << text << ": " << error;
    }
}

// 60 particles a second (one a frame) flying right at 60 units a second for 0.51 s (31 frames).
const char* kSteady = R"(<plist><dict>
    <key>maxParticles</key><integer>100</integer>
    <key>emissionRate</key><real>60</real>
    <key>lifespan</key><real>0.51</real>
    <key>speed</key><real>60</real>
    <key>angle</key><real>0</real>
    </dict></plist>)";

// An engine already running a scene, with the steady description in its table. The layer pointer
// is filled in before the scene is handed to the engine, and the layer lives on inside that scene.
struct Stage {
    TinyEngine t;
    TestLayer* layer = nullptr;
    Stage() {
        t.assets->particles["steady.plist"] = kSteady;
        t.engine.runWithScene(sceneWithLayer(layer));
    }
    // The layer owns the effect; the returned pointer is for looking at it and stays good while
    // the effect is in the layer.
    eng::ParticleSystem* add(const std::string& file) { return layer->addChild(eng::ParticleSystem::create(file)); }
    // Puts the extra keys after those of kSteady, so a key may occur twice, and the tests count on
    // the later one winning: maxParticles 5 beats the 100 before it. Each call starts from kSteady
    // again and replaces the same table entry, so create the effect before calling this once more.
    std::string with(const std::string& extra) {
        std::string text = kSteady;
        text.insert(text.find("</dict>"), extra);
        t.assets->particles["custom.plist"] = text;
        return "custom.plist";
    }
};

TEST(ParticleSystem, EmitsAtItsRateAndEachParticleLivesItsLifespan) {
    Stage s;
    auto* p = s.add("steady.plist");
    EXPECT_EQ(p->file(), "steady.plist");
    EXPECT_TRUE(p->isEmitting());
    EXPECT_TRUE(p->particles().empty());
    // Pairs of frame number and particles alive. The particle of frame 1 has age 30/60 = 0.5 s
    // after frame 31 and is still there; after frame 32 its age is 31/60 = 0.517 s, past 0.51, so
    // it goes as a new one comes and the count stays at 31.
    const int want[][2] = {{1, 1}, {10, 10}, {30, 30}, {31, 31}, {32, 31}, {100, 31}};
    int frame = 0;
    for (const auto& [at, count] : want) {
        // The table holds absolute frame numbers, so its rows must ascend and just the difference
        // is run.
        s.t.frames(at - frame);
        frame = at;
        EXPECT_EQ(static_cast<int>(p->particles().size()), count) << "frame " << at;
    }
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    // At 60 a second ten frames would bring ten particles, twice the cap. At 1e30 a single frame
    // owes more than any integer type can count, so emission has to be bounded by the free places
    // and not by counting down what is owed.
    for (const char* rate : {"60", "100000", "1e30"}) {
        Stage s;
        auto* p = s.add(s.with(std::string("<key>maxParticles</key><integer>5</integer>") +
                               "<key>emissionRate</key><real>" + rate + "</real>"));
        s.t.frames(10);
        EXPECT_EQ(p->particles().size(), 5u) << rate;
    }
}

// The largest values a description may hold, in every motion key at once, for ten seconds.
TEST(ParticleSystem, LargestAcceptedValuesKeepEveryParticleFinite) {
    Stage s;
    // Long enough that no particle dies within the 600 frames, so the first ones gather motion for
    // the whole run.
    std::string extra = "<key>lifespan</key><real>1000</real>";
    for (const char* key :
         {"speed", "speedVariance", "angle", "angleVariance", "gravityX", "gravityY", "positionVarianceX",
          "positionVarianceY", "startSize", "startSizeVariance", "endSize", "endSizeVariance"})
        extra += std::string("<key>") + key + "</key><real>1e6</real>";
    auto* p = s.add(s.with(extra));
    // Shows that a value of exactly one million is accepted; had the description been refused,
    // there would be no particles and the loop below would check nothing.
    ASSERT_TRUE(p->isEmitting());
    s.t.frames(600);
    ASSERT_FALSE(p->particles().empty());
    for (const auto& q : p->particles()) {
        EXPECT_TRUE(std::isfinite(q.pos.x) && std::isfinite(q.pos.y)) << q.pos.x << ", " << q.pos.y;
        EXPECT_TRUE(std::isfinite(q.vel.x) && std::isfinite(q.vel.y)) << q.vel.x << ", " << q.vel.y;
        EXPECT_TRUE(std::isfinite(q.size0) && std::isfinite(q.size1)) << q.size0 << ", " << q.size1;
    }
}

TEST(ParticleSystem, TinyLifespanDoesNotStallTheFrame) {
    Stage s;
    // The rate falls back to max / lifespan, which overflows to infinity.
    auto* p = s.add(s.with("<key>lifespan</key><real>1e-39</real><key>emissionRate</key><real>0</real>"));
    // 1e-39 is above zero and so passes the lifespan check, but 100 / 1e-39 = 1e41 lies beyond the
    // largest float, about 3.4e38. The frames must still end, and the count is only bounded
    // because such particles die almost at once.
    s.t.frames(3);
    EXPECT_LE(p->particles().size(), 100u);
}

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesLiveOut) {
    Stage s;
    auto* p = s.add("steady.plist");
    // Now the particles of frames 10 to 40 are alive, 31 of them. Frame 41 takes the one of frame
    // 10 and leaves 30; the one of frame 40 reaches age 0.5 s in frame 70 and is gone in frame 71.
    s.t.frames(40);
    p->stop();
    EXPECT_FALSE(p->isEmitting());
    s.t.frames(1);
    EXPECT_EQ(p->particles().size(), 30u);  // the oldest went, nothing new came
    s.t.frames(29);                         // frame 70: the last one, born in frame 40
    EXPECT_EQ(p->particles().size(), 1u);
    s.t.frames(1);
    EXPECT_TRUE(p->particles().empty());
}

TEST(ParticleSystem, ResetStartsTheEffectAgain) {
    Stage s;
    auto* p = s.add(s.with("<key>duration</key><real>0.26</real>"));
    // 15 frames make 0.25 s, short of the 0.26 s, so a sixteenth still emits and the effect ends
    // with 16 particles out.
    s.t.frames(16);
    EXPECT_FALSE(p->isEmitting());  // 16 frames of 1/60 s cover the 0.26 s
    EXPECT_EQ(p->particles().size(), 16u);
    // Up to frame 76, well past frame 47 in which the particle born last, in frame 16, dies.
    s.t.frames(60);
    EXPECT_TRUE(p->particles().empty());
    p->reset();
    EXPECT_TRUE(p->isEmitting());
    s.t.frames(5);
    EXPECT_EQ(p->particles().size(), 5u);
    // Reset in the middle drops what is out and runs the full duration again.
    p->reset();
    EXPECT_TRUE(p->particles().empty());
    // Had the five frames before the reset counted towards the duration, emission would have ended
    // early with fewer than 16 particles.
    s.t.frames(16);
    EXPECT_EQ(p->particles().size(), 16u);
    EXPECT_FALSE(p->isEmitting());
}

TEST(ParticleSystem, ParticlesLiveInTheNodesCoordinates) {
    Stage s;
    auto* p = s.add("steady.plist");
    p->setPosition(300, 200);
    p->setScale(2);
    s.t.frames(1);
    ASSERT_EQ(p->particles().size(), 1u);
    s.t.frames(30);  // the first particle has flown 30 frames at 60 units a second
    const eng::Vec2 local = p->particles().front().pos;
    // 30 frames at 60 units a second are 30 units in the node's own measure; the node's scale of 2
    // makes them 60 on the window, so x there is 300 + 60 = 360.
    EXPECT_NEAR(local.x, 30, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Where the node is and how it is scaled decides where they appear on the window.
    const eng::Vec2 onWindow = p->convertToWorldSpace(local);
    EXPECT_NEAR(onWindow.x, 360, 1e-2);
    EXPECT_NEAR(onWindow.y, 200, 1e-2);
    p->setPosition(100, 100);
    // Moving the node leaves the stored positions alone, so particles already out travel along
    // with it.
    EXPECT_EQ(p->particles().front().pos, local);
}

TEST(ParticleSystem, GravityPullsParticles) {
    Stage s;
    // One particle with a lifespan of 2 s keeps the front of the list the same particle
    // throughout.
    auto* p = s.add(s.with("<key>speed</key><real>0</real><key>gravityY</key><real>-100</real>"
                           "<key>lifespan</key><real>2</real><key>maxParticles</key><integer>1</integer>"));
    s.t.frames(61);  // one second after the first particle came out
    ASSERT_EQ(p->particles().size(), 1u);
    // Half of 100 times 1 s squared is 50. Adding up motion frame by frame misses that by less
    // than one unit, hence the tolerance of 2, while the velocity is a plain sum of 60 equal steps
    // and is held much tighter.
    EXPECT_NEAR(p->particles().front().pos.y, -50, 2);
    EXPECT_NEAR(p->particles().front().vel.y, -100, 1e-2);
}

// Each particle takes one colour of the palette for its start and its end, keeping the alphas of
// startColor and endColor; every colour comes up.
TEST(ParticleSystem, ParticlesTakeTheirColoursFromThePalette) {
    Stage s;
    // The 0.3 channels match no palette colour, so a particle that took its red, green or blue
    // from startColor or endColor would be caught. A rate of 3600 brings all 60 particles in a
    // single frame.
    auto* p = s.add(s.with("<key>palette</key><string>1 0 0  0 1 0  0 0.5 1</string>"
                           "<key>startColor</key><string>0.3 0.3 0.3 0.9</string>"
                           "<key>endColor</key><string>0.3 0.3 0.3 0.1</string>"
                           "<key>maxParticles</key><integer>60</integer><key>emissionRate</key><real>3600</real>"));
    s.t.frames(1);
    ASSERT_EQ(p->particles().size(), 60u);
    const std::array<float, 3> palette[] = {{1, 0, 0}, {0, 1, 0}, {0, 0.5f, 1}};
    int seen[3] = {};
    for (const auto& q : p->particles()) {
        const std::array<float, 3> start{q.c0[0], q.c0[1], q.c0[2]}, end{q.c1[0], q.c1[1], q.c1[2]};
        EXPECT_EQ(start, end) << "a particle keeps its colour";
        const auto* hit = std::find(std::begin(palette), std::end(palette), start);
        // Has to stop the test, since the position of the hit becomes an index into `seen` on the
        // next line.
        ASSERT_NE(hit, std::end(palette));
        ++seen[hit - palette];
        EXPECT_EQ(q.c0[3], 0.9f);
        EXPECT_EQ(q.c1[3], 0.1f);
    }
    // With 60 particles and an even choice, the chance of one colour staying away is about 3 *
    // (2/3)^60, less than one in a billion.
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST(ParticleSystem, SpinTurnsEachParticleAtItsRate) {
    Stage s;
    auto* p = s.add(s.with("<key>spin</key><real>-120</real><key>maxParticles</key><integer>1</integer>"));
    // 30 frames of turning at -120 degrees a second give -60. The particle's age is then 0.5 s,
    // just inside its lifespan of 0.51 s.
    s.t.frames(31);  // half a second after the particle came out
    ASSERT_EQ(p->particles().size(), 1u);
    EXPECT_NEAR(p->particles().front().rotation, -60, 0.01);
    // Built from kSteady anew, so the limit of one particle is gone and a whole row of them can be
    // checked against 100 - 50 and 100 + 50.
    auto* varied = s.add(s.with("<key>spin</key><real>100</real><key>spinVariance</key><real>50</real>"));
    s.t.frames(20);
    for (const auto& q : varied->particles()) {
        EXPECT_GE(q.spin, 50);
        EXPECT_LE(q.spin, 150);
    }
}

TEST(ParticleSystem, RunsOnlyInTheRunningScene) {
    Stage s;
    // Created but never added to a layer, so the engine's frames must not reach it.
    auto loose = eng::ParticleSystem::create("steady.plist");
    s.t.frames(10);
    EXPECT_TRUE(loose->particles().empty());
}

TEST(ParticleSystem, TakesNoNumbersFromTheGamesRandomSequence) {
    // Plays the same seed twice, once with an effect whose variances need random numbers. A frame
    // runs before each draw, so if emission took numbers from the game's sequence, the draws that
    // follow would shift and the two lists would differ.
    auto draws = [](bool withEffect) {
        Stage s;
        s.t.engine.random().seed(42);
        if (withEffect) {
            s.add(s.with("<key>angleVariance</key><real>180</real><key>speedVariance</key><real>50</real>"));
        }
        std::vector<std::uint32_t> out;
        for (int i = 0; i < 20; ++i) {
            s.t.frames(1);
            out.push_back(eng::random_u32());
        }
        return out;
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST(ParticleSystem, VariancesSpreadTheParticles) {
    Stage s;
    auto* p = s.add(s.with("<key>angleVariance</key><real>180</real>"));
    s.t.frames(20);
    // Starting values far outside the speeds in use: if no particle came out they would stay as
    // they are and both checks would fail.
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& q : p->particles()) {
        lowest = std::min(lowest, q.vel.y);
        highest = std::max(highest, q.vel.y);
    }
    // Without the variance every particle flies along angle 0 and vel.y is zero, so both signs can
    // only come from the spread.
    EXPECT_LT(lowest, 0);
    EXPECT_GT(highest, 0);
}

}  // namespace
