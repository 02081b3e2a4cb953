// Drawing with the software renderer: frames of tiny scenes are drawn off screen and checked
// pixel by pixel, through the exact-fit mapping of the design grid onto the window.
#include <gtest/gtest.h>

#include "engine/dots.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/renderer.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "sdl_test_files.h"

namespace {

using eng::Color;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};

// Colours within a few steps per channel: blending and filtering round differently.
bool close(Color got, Color want, int slack) {
    return std::abs(got.r - want.r) <= slack && std::abs(got.g - want.g) <= slack && std::abs(got.b - want.b) <= slack;
}

::testing::AssertionResult near(Color got, Color want, int slack = 3) {
    if (!close(got, want, slack))
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want (" << int(want.r) << ", "
               << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

class SdlRender : public ::testing::Test {
protected:
    void SetUp() override {
        files.writeImage("red.png", 100, 50, kRed);
        files.writeImage("blue.png", 100, 50, kBlue);
        files.writeImage("white.png", 40, 40, kWhite);
        files.writeImage("bar.jpg", 200, 20, kRed);
    }
    // The frame of `e` drawn at its window size.
    std::unique_ptr<eng::Offscreen> draw(SdlEngine& e) {
        auto target = std::make_unique<eng::Offscreen>(e.engine.deviceSize(), *e.assets);
        EXPECT_TRUE(target->ok()) << target->error();
        target->draw(e.engine);
        return target;
    }
    TestFiles files;
};

// Design point (x, y), y up, as the window pixel it lands on.
struct Probe {
    const char* what;
    float x, y;
    Color want;
};

void expectPixels(const eng::Offscreen& shot, eng::Size device, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        const int px = static_cast<int>(p.x * device.width / 1024),
                  py = static_cast<int>((768 - p.y) * device.height / 768);
        EXPECT_TRUE(near(shot.pixel(px, py), p.want)) << p.what << " at design (" << p.x << ", " << p.y << ")";
    }
}

TEST_F(SdlRender, SpritesLandWhereTheirTransformPutsThem) {
    struct Case {
        const char* what;
        eng::Size device;
        float sx, sy, rotation;
        eng::Vec2 anchor;
        std::vector<Probe> probes;
    };
    // red.png is 100 x 50, placed at (300, 200).
    const Case cases[] = {
        {"plain",
         {1024, 768},
         1,
         1,
         0,
         {0.5f, 0.5f},
         {{"centre", 300, 200, kRed},
          {"inside the right edge", 347, 222, kRed},
          {"right of it", 353, 200, kBlack},
          {"above it", 300, 228, kBlack}}},
        {"stretched window",
         {1280, 720},
         1,
         1,
         0,
         {0.5f, 0.5f},
         {{"centre", 300, 200, kRed},
          {"inside the right edge", 347, 222, kRed},
          {"right of it", 354, 200, kBlack},
          {"above it", 300, 229, kBlack}}},
        {"quarter turn",
         {1024, 768},
         1,
         1,
         90,
         {0.5f, 0.5f},
         {{"centre", 300, 200, kRed},
          {"up the turned length", 300, 245, kRed},
          {"along x is empty", 340, 200, kBlack}}},
        {"per-axis scale",
         {1024, 768},
         2,
         0.5f,
         0,
         {0.5f, 0.5f},
         {{"far along x", 395, 200, kRed}, {"beyond half height", 300, 215, kBlack}}},
        {"mirrored", {1024, 768}, -1, 1, 0, {0.5f, 0.5f}, {{"centre", 300, 200, kRed}, {"left end", 253, 200, kRed}}},
        {"zero scale draws nothing", {1024, 768}, 0, 0, 0, {0.5f, 0.5f}, {{"centre", 300, 200, kBlack}}},
        {"bottom-left anchor",
         {1024, 768},
         1,
         1,
         0,
         {0, 0},
         {{"up right of the position", 350, 225, kRed}, {"down left of it", 290, 190, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlEngine e(files.path(), c.device);
        eng::Sprite* s = e.runEmptyScene()->addChild(eng::Sprite::create("red.png"));
        s->setPosition(300, 200);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rotation);
        s->setAnchor(c.anchor);
        expectPixels(*draw(e), c.device, c.probes);
    }
}

TEST_F(SdlRender, MirroredAndTurnedPicturesKeepTheirOrientation) {
    constexpr Color kGreen{0, 255, 0, 255};
    files.writeQuarters("quarters.png", 80, 80, {kRed, kBlue, kGreen, kWhite});
    struct Case {
        const char* what;
        float sx, sy, rotation, parentSx;
        Color topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, 1, kRed, kBlue, kGreen, kWhite},
        {"mirrored left to right", -1, 1, 0, 1, kBlue, kRed, kWhite, kGreen},
        {"mirrored top to bottom", 1, -1, 0, 1, kGreen, kWhite, kRed, kBlue},
        {"quarter turn clockwise", 1, 1, 90, 1, kGreen, kRed, kWhite, kBlue},
        {"half turn", 1, 1, 180, 1, kWhite, kGreen, kBlue, kRed},
        {"quarter turn back", 1, 1, -90, 1, kBlue, kWhite, kRed, kGreen},
        {"turned and mirrored", -1, 1, 90, 1, kWhite, kBlue, kGreen, kRed},
        {"turned in a stretched parent", 1, 1, 90, 2, kGreen, kRed, kWhite, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdlEngine e(files.path());
        eng::Node* parent = e.runEmptyScene()->addChild(std::make_unique<eng::Node>());
        parent->setPosition(400, 400);
        parent->setScale(c.parentSx, 1);
        eng::Sprite* s = parent->addChild(eng::Sprite::create("quarters.png"));
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rotation);
        const float dx = 20 * c.parentSx;
        expectPixels(*draw(e), {1024, 768},
                     {{"top left", 400 - dx, 420, c.topLeft},
                      {"top right", 400 + dx, 420, c.topRight},
                      {"bottom left", 400 - dx, 380, c.bottomLeft},
                      {"bottom right", 400 + dx, 380, c.bottomRight}});
    }
}

TEST_F(SdlRender, RotationUnderANonUniformParentScaleStaysExact) {
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::Node* parent = layer->addChild(std::make_unique<eng::Node>());
    parent->setPosition(512, 384);
    parent->setScale(2, 1);
    // A bar 200 x 20 turned by 90 degrees inside a parent stretched along x: the bar stands
    // upright, 200 high and 40 wide.
    eng::Sprite* bar = parent->addChild(eng::Sprite::create("bar.jpg"));
    bar->setRotation(90);
    expectPixels(*draw(e), {1024, 768},
                 {{"top of the bar", 512, 480, kRed},
                  {"right edge inside", 530, 384, kRed},
                  {"right of the bar", 536, 384, kBlack},
                  {"above the bar", 512, 490, kBlack}});

    // At 45 degrees the stretch shears the bar: it points at about -26.6 degrees, not -45.
    bar->setRotation(45);
    expectPixels(*draw(e), {1024, 768},
                 {{"along the sheared bar", 512 + 80 * 1.4142f, 384 - 80 * 0.7071f, kRed},
                  {"where an unsheared turn would put it", 512 + 80 * 0.7071f, 384 - 80 * 0.7071f, kBlack}});
}

TEST_F(SdlRender, OpacityVisibilityAndDrawingOrder) {
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::Sprite* faint = layer->addChild(eng::Sprite::create("white.png"));
    faint->setPosition(100, 100);
    faint->setOpacity(128);

    // A parent that is not visible hides its children too.
    eng::Sprite* hidden = layer->addChild(eng::Sprite::create("white.png"));
    hidden->setPosition(200, 100);
    hidden->setVisible(false);
    eng::Sprite* child = hidden->addChild(eng::Sprite::create("red.png"));
    child->setPosition(20, 20);

    // Red on top of blue by z-order although added first; a child below zero under its parent.
    eng::Sprite* top = layer->addChild(eng::Sprite::create("red.png"), 2);
    top->setPosition(500, 500);
    eng::Sprite* under = layer->addChild(eng::Sprite::create("blue.png"), 1);
    under->setPosition(520, 500);
    eng::Sprite* behind = top->addChild(eng::Sprite::create("blue.png"), -1);
    behind->setPosition(50, 60);  // its top half sticks out above the red parent
    eng::Sprite* front = top->addChild(eng::Sprite::create("white.png"), 0);
    front->setPosition(50, 25);

    expectPixels(*draw(e), {1024, 768},
                 {{"half-transparent white", 100, 100, {128, 128, 128, 255}},
                  {"hidden parent", 200, 100, kBlack},
                  {"child of a hidden parent", 190, 95, kBlack},
                  {"higher z covers", 540, 500, kRed},
                  {"lower z shows beside", 565, 500, kBlue},
                  {"below-zero child under its parent", 470, 515, kRed},
                  {"below-zero child beside its parent", 470, 530, kBlue},
                  {"child at zero above its parent", 500, 500, kWhite}});
}

TEST_F(SdlRender, AnOpaquePictureTurnedOrFadedCoversOnlyItself) {
    files.writeImage("ground.png", 400, 400, kBlue);
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    layer->addChild(eng::Sprite::create("ground.png"))->setPosition(400, 400);
    eng::Sprite* bar = layer->addChild(eng::Sprite::create("bar.jpg"));  // no alpha channel
    bar->setPosition(400, 400);
    bar->setRotation(45);
    eng::Sprite* faded = layer->addChild(eng::Sprite::create("bar.jpg"));
    faded->setPosition(400, 250);
    faded->setOpacity(128);
    expectPixels(*draw(e), {1024, 768},
                 {{"on the turned bar", 450, 350, kRed},
                  {"inside its box, off the bar", 450, 450, kBlue},
                  {"half of the faded bar", 400, 250, {128, 0, 127, 255}}});
}

TEST_F(SdlRender, MissingAndBrokenPicturesShowTheCheckerAtThePlaceholderSize) {
    files.writeText("torn.png", "this is not a picture");
    for (const char* file : {"gone.png", "torn.png"}) {
        SCOPED_TRACE(file);
        SdlEngine e(files.path());
        eng::Layer* layer = e.runEmptyScene();
        eng::Sprite* s = layer->addChild(eng::Sprite::create(file));
        s->setPosition(512, 384);
        layer->addChild(eng::Sprite::create(file));  // the second use is not reported again
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(s->contentSize(), eng::Engine::kPlaceholderSize);
        int errors = 0;
        for (const eng::Event& ev : e.engine.events().all())
            if (ev.kind == "asset_error") {
                ++errors;
                EXPECT_EQ(ev.file, file);
            }
        EXPECT_EQ(errors, 1);

        auto shot = draw(e);
        // Inside the 64 x 64 square some pixels are magenta and some black; none outside.
        int magenta = 0;
        for (int y = 384 - 31; y < 384 + 31; ++y)
            for (int x = 512 - 31; x < 512 + 31; ++x)
                if (close(shot->pixel(x, y), {255, 0, 255, 255}, 3)) ++magenta;
        EXPECT_GT(magenta, 62 * 62 / 4);
        EXPECT_LT(magenta, 62 * 62 * 3 / 4);
        EXPECT_TRUE(near(shot->pixel(512 + 34, 384), kBlack));
        EXPECT_TRUE(near(shot->pixel(512, 384 - 34), kBlack));
    }
}

TEST_F(SdlRender, FadeDarkensTheOldSceneToBlackThenShowsTheNewOne) {
    SdlEngine e(files.path());
    const auto sceneOf = [](const char* file) {
        auto scene = std::make_unique<eng::Scene>();
        eng::Layer* layer = scene->addChild(std::make_unique<eng::Layer>());
        eng::Sprite* s = layer->addChild(eng::Sprite::create(file));
        s->setPosition(512, 384);
        s->setScale(10.24f, 15.36f);  // the whole window
        return scene;
    };
    e.engine.runWithScene(sceneOf("red.png"));
    e.engine.replaceScene(sceneOf("blue.png"), true);
    eng::Offscreen target(e.engine.deviceSize(), *e.assets);
    const auto centre = [&] {
        target.draw(e.engine);
        return target.pixel(512, 384);
    };
    e.engine.frame();  // the fade starts
    ASSERT_TRUE(e.engine.isFading());
    const Color early = centre();
    EXPECT_GT(early.r, 200);
    EXPECT_EQ(early.b, 0);
    for (int i = 0; i < 7; ++i) e.engine.frame();
    const Color quarter = centre();  // the old scene a good deal darker
    EXPECT_LT(quarter.r, early.r - 50);
    EXPECT_GT(quarter.r, 30);
    EXPECT_EQ(quarter.b, 0);
    for (int i = 0; i < 7; ++i) e.engine.frame();  // half way: 0.25 s
    EXPECT_TRUE(near(centre(), kBlack, 1));
    for (int i = 0; i < 8; ++i) e.engine.frame();
    const Color later = centre();  // the new scene coming out of black
    EXPECT_EQ(later.r, 0);
    EXPECT_GT(later.b, 30);
    EXPECT_LT(later.b, 230);
    for (int i = 0; i < 8; ++i) e.engine.frame();
    ASSERT_FALSE(e.engine.isFading());
    EXPECT_TRUE(near(centre(), kBlue, 0));
}

TEST_F(SdlRender, DotsAreDrawnWhereTheyAreAddedClearedAndRedrawnAfterLostTargets) {
    SdlEngine e(files.path(), {1280, 720});
    eng::Layer* layer = e.runEmptyScene();
    eng::Node* holder = layer->addChild(std::make_unique<eng::Node>());
    eng::DotNode* dots = holder->addChild(eng::DotNode::create());
    dots->drawDot({200, 300}, 15, kWhite);
    eng::Offscreen target(e.engine.deviceSize(), *e.assets);
    const auto shows = [&](std::vector<Probe> probes) {
        target.draw(e.engine);
        expectPixels(target, {1280, 720}, probes);
    };
    shows(
        {{"first dot", 200, 300, kWhite}, {"inside its rim", 212, 300, kWhite}, {"outside its rim", 218, 300, kBlack}});

    dots->drawDot({600, 500}, 10, kRed);  // added to what is already drawn
    shows({{"first dot", 200, 300, kWhite}, {"second dot", 600, 500, kRed}});

    dots->clear();
    dots->drawDot({700, 100}, 10, kBlue);
    shows({{"cleared", 200, 300, kBlack}, {"cleared too", 600, 500, kBlack}, {"after the clear", 700, 100, kBlue}});

    // Targets lost (as after the background on a phone): the texture is drawn again from the
    // dots that are left, not from what was drawn before the clear.
    target.renderer().targetsLost();
    shows({{"redrawn", 700, 100, kBlue}, {"still clear", 200, 300, kBlack}});
    target.renderer().deviceLost();
    shows({{"after a lost device", 700, 100, kBlue}});

    holder->setPosition(100, 50);  // a moved node draws its dots at their new place
    shows({{"moved", 800, 150, kBlue}, {"old place", 700, 100, kBlack}});

    dots->setVisible(false);
    shows({{"hidden", 800, 150, kBlack}});
}

TEST_F(SdlRender, LabelsAndTextFieldsShowTheirTextInTheirColour) {
    const auto font = bundledAssets() / "BradBunR.ttf";
    ASSERT_TRUE(std::filesystem::exists(font)) << "the bundled pack has no BradBunR.ttf";
    std::filesystem::copy_file(font, files.path() / "font.ttf");
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::Label* label = layer->addChild(eng::Label::create("MMMM", "font.ttf", 60));
    label->setPosition(300, 600);
    label->setColor(kRed);
    eng::TextField* field = layer->addChild(eng::TextField::create("", "font.ttf", 60));
    field->setPosition(300, 200);
    field->setColor(kBlue);
    field->insertText("MMMM");

    auto shot = draw(e);
    const auto countIn = [&](eng::Rect box, Color want) {
        int n = 0;
        for (int y = static_cast<int>(768 - box.maxY); y < static_cast<int>(768 - box.minY); ++y)
            for (int x = static_cast<int>(box.minX); x < static_cast<int>(box.maxX); ++x)
                if (close(shot->pixel(x, y), want, 20)) ++n;
        return n;
    };
    const eng::Rect lb = label->worldBox(), fb = field->worldBox();
    const float area = lb.width() * lb.height();
    EXPECT_GT(countIn(lb, kRed), area / 10) << "the label's letters are red";
    EXPECT_EQ(countIn(lb, kBlue), 0);
    EXPECT_GT(countIn(fb, kBlue), area / 10) << "the field's typed text is blue";
    EXPECT_EQ(countIn({0, 300, 1024, 500}, kRed) + countIn({0, 300, 1024, 500}, kBlue), 0) << "nothing between";
}

// The caret of an attached field: a bar in the field's colour just after its text, steady for a
// second after the field attached or its text changed, then off and on by half seconds; none on
// a field that is not attached.
TEST_F(SdlRender, AnAttachedFieldShowsABlinkingCaretAfterItsText) {
    const auto font = bundledAssets() / "BradBunR.ttf";
    ASSERT_TRUE(std::filesystem::exists(font)) << "the bundled pack has no BradBunR.ttf";
    std::filesystem::copy_file(font, files.path() / "font.ttf");
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::TextField* field = layer->addChild(eng::TextField::create("", "font.ttf", 60));
    field->setPosition(300, 300);
    field->setColor(kBlue);
    field->insertText("MM");
    // The caret's column: just after the text, at its middle height.
    const auto caretShown = [&] {
        auto shot = draw(e);
        const eng::Rect box = field->worldBox();
        const int y = static_cast<int>(768 - (box.minY + box.maxY) / 2);
        for (int x = static_cast<int>(box.maxX) - 1; x <= static_cast<int>(box.maxX) + 5; ++x)
            if (close(shot->pixel(x, y), kBlue, 40)) return true;
        return false;
    };
    const auto runFor = [&](double seconds) {
        const double until = e.engine.time() + seconds;
        while (e.engine.time() < until) e.engine.frame();
    };
    EXPECT_FALSE(caretShown()) << "no caret while the field is not attached";
    field->attach();
    EXPECT_TRUE(caretShown()) << "the caret at once on attaching";
    runFor(0.9);
    EXPECT_TRUE(caretShown()) << "steady for the first second";
    runFor(0.4);  // 1.3 s: the first half second of blinking, on
    EXPECT_TRUE(caretShown());
    runFor(0.5);  // 1.8 s: off
    EXPECT_FALSE(caretShown()) << "the caret blinks";
    field->insertText("M");
    EXPECT_TRUE(caretShown()) << "steady again after typing, after the new text";
    runFor(1.7);
    EXPECT_FALSE(caretShown());
    field->detach();
    runFor(0.6);
    EXPECT_FALSE(caretShown()) << "no caret once detached";
}

TEST_F(SdlRender, ParticlesGlowAroundTheirEmitter) {
    files.writeText("glow.plist", R"(<plist><dict>
        <key>maxParticles</key><integer>40</integer>
        <key>lifespan</key><real>5</real>
        <key>speed</key><real>0</real>
        <key>startSize</key><real>40</real>
        <key>startColor</key><string>1 0 0 1</string>
        <key>endColor</key><string>1 0 0 1</string>
        <key>additive</key><true/>
        </dict></plist>)");
    SdlEngine e(files.path());
    eng::ParticleSystem* p = e.runEmptyScene()->addChild(eng::ParticleSystem::create("glow.plist"));
    p->setPosition(400, 300);
    for (int i = 0; i < 30; ++i) e.engine.frame();
    ASSERT_FALSE(p->particles().empty());
    auto shot = draw(e);
    const Color c = shot->pixel(400, 768 - 300);
    EXPECT_GT(c.r, 200) << "many red particles add up at the emitter";
    EXPECT_EQ(c.g, 0);
    EXPECT_TRUE(near(shot->pixel(400 + 25, 768 - 300), kBlack)) << "soft dots end at their size";
}

// A particle with a texture is that picture at its size, tinted by its colour and turned by its
// spin: a white square drawn blue fills its corners, and a square turned by 45 degrees leaves
// them dark while its points reach further out.
TEST_F(SdlRender, TexturedParticlesShowTheirPictureTintedAndTurned) {
    const auto plist = [](const char* spin) {
        return std::string(R"(<plist><dict>
        <key>maxParticles</key><integer>1</integer>
        <key>emissionRate</key><real>60</real>
        <key>lifespan</key><real>5</real>
        <key>speed</key><real>0</real>
        <key>startSize</key><real>80</real>
        <key>startColor</key><string>0 0 1 1</string>
        <key>endColor</key><string>0 0 1 1</string>
        <key>textureFileName</key><string>white.png</string>
        <key>spin</key><real>)") +
               spin + "</real></dict></plist>";
    };
    files.writeText("square.plist", plist("0"));
    files.writeText("turned.plist", plist("90"));
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    layer->addChild(eng::ParticleSystem::create("square.plist"))->setPosition(300, 300);
    layer->addChild(eng::ParticleSystem::create("turned.plist"))->setPosition(700, 300);
    for (int i = 0; i < 31; ++i) e.engine.frame();  // half a second of spin: 45 degrees
    for (const eng::Event& ev : e.engine.events().all()) EXPECT_NE(ev.kind, "asset_error") << ev.file;
    auto shot = draw(e);
    const int y = 768 - 300;
    EXPECT_TRUE(near(shot->pixel(300, y), kBlue)) << "the square's middle";
    EXPECT_TRUE(near(shot->pixel(300 + 36, y - 36), kBlue)) << "the square's corner";
    EXPECT_TRUE(near(shot->pixel(700, y), kBlue)) << "the turned square's middle";
    EXPECT_TRUE(near(shot->pixel(700 + 36, y - 36), kBlack)) << "a turned square has no corner there";
    EXPECT_TRUE(near(shot->pixel(700 + 52, y), kBlue)) << "but a point further out to the side";
}

TEST_F(SdlRender, ShotSavesTheFrameAsAPngAndReportsFailure) {
    SdlEngine e(files.path(), {320, 240});
    eng::Sprite* s = e.runEmptyScene()->addChild(eng::Sprite::create("red.png"));
    s->setPosition(512, 384);
    eng::Offscreen shot(e.engine.deviceSize(), *e.assets);
    ASSERT_TRUE(shot.ok()) << shot.error();
    shot.draw(e.engine);
    std::string error;
    ASSERT_TRUE(shot.savePng(files.file("shot.png"), error)) << error;
    SDL_Surface* back = IMG_Load(files.file("shot.png").c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 240);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    Color centre;
    SDL_GetRGBA(static_cast<const std::uint32_t*>(rgba->pixels)[120 * rgba->pitch / 4 + 160], rgba->format, &centre.r,
                &centre.g, &centre.b, &centre.a);
    EXPECT_TRUE(near(centre, kRed));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);

    EXPECT_FALSE(shot.savePng(files.file("no/such/folder/shot.png"), error));
    EXPECT_NE(error.find("cannot save"), std::string::npos) << error;
}

// A picture of fine detail: every pixel a different colour and, for PNG, a different opacity,
// so any difference of scaling shows.
void writeDetail(const TestFiles& files, const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<std::uint8_t>(x * 37 + y * 11),
                                 static_cast<std::uint8_t>(x * 5 + y * 53), static_cast<std::uint8_t>((x ^ y) * 9),
                                 static_cast<std::uint8_t>(80 + (x * 7 + y * 3) % 176));
    }
    const int rc = name.ends_with(".jpg") ? IMG_SaveJPG(s, files.file(name).c_str(), 90)
                                          : IMG_SavePNG(s, files.file(name).c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

// The largest difference of any colour channel between two frames of the same size. The
// output's own alpha is left out: nothing shows it, and blending rounds it differently.
int largestDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Color ca, cb;
            SDL_GetRGBA(
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch)[x],
                a->format, &ca.r, &ca.g, &ca.b, &ca.a);
            SDL_GetRGBA(
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch)[x],
                b->format, &cb.r, &cb.g, &cb.b, &cb.a);
            most = std::max({most, std::abs(ca.r - cb.r), std::abs(ca.g - cb.g), std::abs(ca.b - cb.b)});
        }
    return most;
}

// A squeezed screen as the game has them: a layer scaled to 0.9 in x about the window's centre
// on a window that is itself stretched, pictures scaled again on it, at places that fall
// between pixels, with and without alpha, over a coloured ground. The copy is blended after the
// scaling rather than during it, which rounds a colour a step or two the other way where a
// picture is partly transparent; a picture a pixel out of place or of size would differ by far
// more in this one.
TEST_F(SdlRender, PicturesDrawnAtTheSameSizeFrameAfterFrameComeFromACopyAtThatSize) {
    writeDetail(files, "detail.png", 64, 48);
    writeDetail(files, "detail.jpg", 90, 30);
    struct Placed {
        const char* file;
        float x, y, sx, sy;
    };
    const Placed placed[] = {
        {"detail.png", 200.3f, 300.7f, 1.17f, 1.0f}, {"detail.png", 420.5f, 310.2f, 2.5f, 1.9f},
        {"detail.png", 640.1f, 500.9f, 1.17f, 1.0f}, {"detail.jpg", 300.6f, 600.4f, 3.1f, 2.2f},
        {"detail.jpg", 700.2f, 200.5f, 0.7f, 0.8f},  {"red.png", 850.5f, 650.5f, 1.33f, 0.6f},
    };
    struct Case {
        const char* what;
        int opacity;
        int slack;
    };
    files.writeImage("ground.png", 64, 48, {40, 150, 140, 255});
    for (const Case c : {Case{"opaque", 255, 2}, Case{"faded", 140, 2}}) {
        SdlEngine e(files.path(), {1198, 700});
        eng::Layer* layer = e.runEmptyScene();
        layer->setScaleX(0.9f);
        eng::Sprite* ground = layer->addChild(eng::Sprite::create("ground.png"), -1);
        ground->setPosition(512, 384);
        ground->setScale(16, 16);
        for (const Placed& p : placed) {
            eng::Sprite* s = layer->addChild(eng::Sprite::create(p.file));
            s->setPosition(p.x, p.y);
            s->setScale(p.sx, p.sy);
            s->setOpacity(c.opacity);
        }
        // Its size changes every frame, as under a running scale action: never copied.
        eng::Sprite* growing = layer->addChild(eng::Sprite::create("blue.png"));
        growing->setPosition(900, 150);

        eng::Offscreen target(e.engine.deviceSize(), *e.assets);
        target.draw(e.engine);
        EXPECT_EQ(target.renderer().scaledCopies(), 0u) << c.what << ": a size seen once is not copied";
        SDL_Surface* scaledEachFrame = SDL_DuplicateSurface(target.surface());
        ASSERT_NE(scaledEachFrame, nullptr);
        for (int frame = 0; frame < 3; ++frame) {
            growing->setScale(1.1f + 0.1f * static_cast<float>(frame));
            target.draw(e.engine);
        }
        growing->setScale(1.0f);
        target.draw(e.engine);
        // One copy per picture and size (the first and third share one), and the ground's.
        EXPECT_EQ(target.renderer().scaledCopies(), 6u) << c.what;
        EXPECT_LE(largestDifference(target.surface(), scaledEachFrame), c.slack) << c.what;
        SDL_FreeSurface(scaledEachFrame);
    }
}

// A scene that goes takes its pictures, their scaled copies and its dot drawings with it; the
// next scene's pictures are decoded only until their textures are made, and are decoded again
// from their files when a lost device takes the textures.
TEST_F(SdlRender, PicturesGoWithTheirSceneAndComeBackAfterALostDevice) {
    SdlEngine e(files.path());
    std::filesystem::copy_file(bundledAssets() / "BradBunR.ttf", files.path() / "font.ttf");
    const auto sceneOf = [](std::vector<const char*> pictures, bool withDots) {
        auto scene = std::make_unique<eng::Scene>();
        eng::Layer* layer = scene->addChild(std::make_unique<eng::Layer>());
        layer->addChild(eng::Label::create(pictures.front(), "font.ttf", 30))->setPosition(512, 700);
        float x = 150;
        for (const char* file : pictures) {
            eng::Sprite* s = layer->addChild(eng::Sprite::create(file));
            s->setPosition(x, 400);
            s->setScale(1.5f);
            x += 200;
        }
        if (withDots) layer->addChild(eng::DotNode::create())->drawDot({800, 100}, 20, kWhite);
        return scene;
    };
    e.engine.runWithScene(sceneOf({"red.png", "blue.png", "gone.png"}, true));
    eng::Offscreen target(e.engine.deviceSize(), *e.assets);
    const auto drawTwice = [&] {
        target.draw(e.engine);
        target.draw(e.engine);
    };
    drawTwice();
    EXPECT_EQ(target.renderer().pictureTextures(), 2u);
    EXPECT_EQ(target.renderer().scaledCopies(), 2u);
    EXPECT_EQ(e.assets->decodedImages(), 0u) << "pixels kept beside their textures";
    expectPixels(target, {1024, 768}, {{"dots", 800, 100, kWhite}});

    // The next scene is built (and its pictures decoded) before it replaces this one.
    e.engine.replaceScene(sceneOf({"white.png", "red.png", "gone.png"}, false), false);
    EXPECT_EQ(e.assets->decodedImages(), 1u);
    e.engine.frame();
    drawTwice();
    EXPECT_EQ(target.renderer().pictureTextures(), 2u) << "only the running scene's pictures";
    EXPECT_EQ(target.renderer().textTextures(), 1u) << "and its text";
    EXPECT_EQ(target.renderer().scaledCopies(), 2u);
    expectPixels(target, {1024, 768},
                 {{"white", 150, 400, kWhite}, {"red again", 350, 400, kRed}, {"no dots", 800, 100, kBlack}});

    target.renderer().deviceLost();
    drawTwice();
    expectPixels(target, {1024, 768}, {{"white after a lost device", 150, 400, kWhite}, {"red too", 350, 400, kRed}});
    // Lost target contents take the scaled copies, which are made again from their pictures.
    target.renderer().targetsLost();
    EXPECT_EQ(target.renderer().scaledCopies(), 0u);
    drawTwice();
    EXPECT_EQ(target.renderer().scaledCopies(), 2u);
    expectPixels(target, {1024, 768}, {{"white after lost targets", 150, 400, kWhite}});

    // Headless, with nothing drawn, pictures of a scene that has gone are let go all the same.
    files.writeImage("green.png", 30, 30, {0, 255, 0, 255});
    e.engine.replaceScene(sceneOf({"green.png"}, false), true);
    for (int i = 0; i < 40; ++i) e.engine.frame();
    ASSERT_FALSE(e.engine.isFading());
    EXPECT_EQ(e.assets->decodedImages(), 1u) << "the green picture, not yet drawn";
    e.engine.replaceScene(sceneOf({"blue.png"}, false), false);
    e.engine.frame();
    EXPECT_EQ(e.assets->decodedImages(), 0u) << "the green picture's scene has gone";
    EXPECT_EQ(e.assets->imageSize("green.png").value, (eng::Size{30, 30})) << "sizes stay known";

    // A replacement overtaken by a later one before it ran lets its pictures go too.
    files.writeImage("yellow.png", 30, 30, {255, 255, 0, 255});
    e.engine.replaceScene(sceneOf({"yellow.png"}, false), false);
    EXPECT_EQ(e.assets->decodedImages(), 1u);
    e.engine.replaceScene(sceneOf({"blue.png"}, false), false);
    EXPECT_EQ(e.assets->decodedImages(), 0u) << "the yellow picture's scene never ran";

    int reports = 0;
    for (const eng::Event& ev : e.engine.events().all()) reports += ev.kind == "asset_error";
    EXPECT_EQ(reports, 1) << "a missing picture is reported once, however often a scene uses it";
}

// The pack's twins at twice the size: drawn from 1.5 times the design grid on the more enlarged
// axis, at the design size of their pictures, which keep their own sizes for every layout.
TEST_F(SdlRender, PicturesComeFromTheirTwinsFromOneAndAHalfTimesTheDesignGrid) {
    files.writeImage("2x/red.png", 200, 100, kBlue);
    struct Case {
        eng::Size device;
        Color want;
    };
    const Case cases[] = {{{1024, 768}, kRed},   {{1535, 1151}, kRed}, {{1536, 1152}, kBlue},
                          {{2048, 1536}, kBlue}, {{1536, 768}, kBlue}, {{512, 384}, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.device.width) + "x" + std::to_string(c.device.height));
        SdlEngine e(files.path(), c.device);
        eng::Sprite* s = e.runEmptyScene()->addChild(eng::Sprite::create("red.png"));
        s->setPosition(300, 200);
        EXPECT_EQ(s->contentSize(), (eng::Size{100, 50}));
        expectPixels(*draw(e), c.device,
                     {{"centre", 300, 200, c.want},
                      {"inside the right edge", 347, 222, c.want},
                      {"right of it", 353, 200, kBlack},
                      {"above it", 300, 228, kBlack}});
        for (const eng::Event& ev : e.engine.events().all())
            EXPECT_TRUE(ev.kind != "log" && ev.kind != "asset_error") << ev.text << ev.file;
    }
}

// SDL gives the size of the render target as the output's: a target larger than the window
// stands for a window resized across the threshold, and back.
TEST_F(SdlRender, AResizeAcrossTheThresholdReadsThePicturesInUseAgain) {
    files.writeImage("2x/red.png", 200, 100, kBlue);
    SdlEngine e(files.path());
    e.runEmptyScene()->addChild(eng::Sprite::create("red.png"))->setPosition(512, 384);
    eng::Offscreen target(e.engine.deviceSize(), *e.assets);
    SDL_Renderer* sdl = target.sdlRenderer();
    const auto centreAt = [&](int w, int h) {
        eng::TexturePtr big(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        SDL_SetRenderTarget(sdl, big.get());
        target.renderer().drawFrame(e.engine);
        std::uint32_t pixel = 0;
        const SDL_Rect at{w / 2, h / 2, 1, 1};
        SDL_RenderReadPixels(sdl, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_SetRenderTarget(sdl, nullptr);
        return Color{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                     static_cast<std::uint8_t>(pixel), 255};
    };
    target.draw(e.engine);
    EXPECT_TRUE(near(target.pixel(512, 384), kRed));
    EXPECT_TRUE(near(centreAt(2048, 1536), kBlue)) << "grown past the threshold";
    EXPECT_EQ(target.renderer().pictureTextures(), 1u) << "the twin's texture instead of the picture's";
    target.draw(e.engine);
    EXPECT_TRUE(near(target.pixel(512, 384), kRed)) << "shrunk back";
    EXPECT_TRUE(near(centreAt(1600, 1200), kBlue));
}

// A pack whose twins come after the start (a browser brings them in later): until they are
// found its pictures are drawn without a word; once found, those in use are read again.
TEST_F(SdlRender, TwinsThatComeAfterTheStartAreDrawnOnceFound) {
    SdlEngine e(files.path(), {2048, 1536});
    e.runEmptyScene()->addChild(eng::Sprite::create("red.png"))->setPosition(300, 200);
    auto target = draw(e);
    expectPixels(*target, {2048, 1536}, {{"before the twins", 300, 200, kRed}});
    files.writeImage("2x/red.png", 200, 100, kBlue);
    target->draw(e.engine);
    expectPixels(*target, {2048, 1536}, {{"the twins there but not yet looked for", 300, 200, kRed}});
    EXPECT_TRUE(e.assets->findDoubles());
    EXPECT_FALSE(e.assets->findDoubles()) << "found once";
    target->renderer().picturesChanged();
    target->draw(e.engine);
    expectPixels(*target, {2048, 1536}, {{"the twin", 300, 200, kBlue}});
    for (const eng::Event& ev : e.engine.events().all())
        EXPECT_TRUE(ev.kind != "log" && ev.kind != "asset_error") << ev.text << ev.file;
}

TEST_F(SdlRender, AMissingOrBrokenTwinLeavesItsPictureToBeDrawnAndIsToldOnce) {
    files.writeImage("2x/blue.png", 200, 100, kWhite);
    files.writeText("2x/bar.jpg", "this is not a picture");
    SdlEngine e(files.path(), {2048, 1536});
    eng::Layer* layer = e.runEmptyScene();
    for (const auto& [file, y] : {std::pair{"red.png", 200.0f}, {"bar.jpg", 400.0f}, {"red.png", 600.0f}})
        layer->addChild(eng::Sprite::create(file))->setPosition(300, y);
    auto target = draw(e);
    target->draw(e.engine);
    expectPixels(*target, {2048, 1536},
                 {{"the missing twin's picture", 300, 200, kRed},
                  {"the broken twin's picture", 300, 400, kRed},
                  {"again", 300, 600, kRed}});
    std::vector<std::string> told;
    for (const eng::Event& ev : e.engine.events().all()) {
        if (ev.kind == "log") told.push_back(ev.tag + ": " + ev.text);
        if (ev.kind == "asset_error") told.push_back("error " + ev.file + ": " + ev.what.substr(0, 13));
    }
    EXPECT_EQ(told,
              (std::vector<std::string>{"assets: \"2x/red.png\" is missing: \"red.png\" is drawn instead",
                                        "error 2x/bar.jpg: cannot decode",
                                        "assets: cannot use \"2x/bar.jpg\": cannot decode: Unsupported image format"}))
        << "in the order drawn";
}

// Edge energy: the mean squared difference of neighbouring pixels' grey levels.
double edgeEnergy(SDL_Surface* s) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0),
                                                             SDL_FreeSurface);
    const auto grey = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch + 3 * x;
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0;
    long n = 0;
    for (int y = 0; y + 1 < rgb->h; ++y)
        for (int x = 0; x + 1 < rgb->w; ++x) {
            const double g = grey(x, y), right = grey(x + 1, y) - g, below = grey(x, y + 1) - g;
            sum += right * right + below * below;
            n += 2;
        }
    return sum / static_cast<double>(n);
}

// Text, twins and the particles' dots are drawn at the output's resolution: a frame drawn at
// twice the size has much more edge energy than the design-sized frame enlarged, which is all a
// stretched frame would have; measuring stays in design units.
TEST_F(SdlRender, AFrameAtTwiceTheSizeIsSharperThanTheDesignFrameEnlarged) {
    std::filesystem::copy_file(bundledAssets() / "BradBunR.ttf", files.path() / "font.ttf");
    files.writeQuarters("quarters.png", 60, 60, {kRed, kBlue, kWhite, kBlack});
    files.writeQuarters("2x/quarters.png", 120, 120, {kRed, kBlue, kWhite, kBlack});
    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    // The frame at a window size, with the content sizes of the scene's nodes.
    const auto frameAt = [&](eng::Size device, std::vector<eng::Size>& sizes) {
        SdlEngine e(files.path(), device);
        eng::Layer* layer = e.runEmptyScene();
        layer->addChild(eng::Label::create("Sharp letters", "font.ttf", 50))->setPosition(512, 600);
        eng::TextField* field = layer->addChild(eng::TextField::create("", "font.ttf", 40));
        field->setPosition(512, 450);
        field->insertText("typed");
        layer->addChild(eng::Sprite::create("quarters.png"))->setPosition(512, 250);
        for (const auto& child : layer->children()) sizes.push_back(child->contentSize());
        return Surface(SDL_DuplicateSurface(draw(e)->surface()), SDL_FreeSurface);
    };
    std::vector<eng::Size> designSizes, largeSizes;
    const Surface small = frameAt({1024, 768}, designSizes), large = frameAt({2048, 1536}, largeSizes);
    EXPECT_EQ(designSizes, largeSizes);
    // The design frame enlarged twice with SDL's linear filtering, as a stretched frame is.
    const Surface enlarged(SDL_CreateRGBSurfaceWithFormat(0, 2048, 1536, 32, SDL_PIXELFORMAT_ARGB8888),
                           SDL_FreeSurface);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(enlarged.get());
    eng::TexturePtr frame(SDL_CreateTextureFromSurface(r, small.get()));
    SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeLinear);
    SDL_RenderCopy(r, frame.get(), nullptr, nullptr);
    SDL_RenderFlush(r);
    frame.reset();
    SDL_DestroyRenderer(r);
    EXPECT_GT(edgeEnergy(large.get()) / edgeEnergy(enlarged.get()), 1.6);
}

}  // namespace
