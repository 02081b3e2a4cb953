// Asset files read through SDL: picture sizes from real PNG and JPEG files, what is wrong with a
// file that cannot be used, text measured in the bundled fonts, and names that would leave the
// asset folder.
#include <memory>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "sdl_test_files.h"

namespace {

// Asks for each size by file name, once for a JPEG and once for a name with a subfolder, and
// compares it with the size the picture was written in. The decoded picture must agree with the
// reported width.
TEST(SdlAssets, PictureSizesComeFromTheFiles) {
    TestFiles files;
    files.writeImage("wide.png", 120, 30, {10, 20, 30, 255});
    files.writeImage("photo.jpg", 33, 77, {200, 100, 0, 255});
    files.writeImage("pics/inner.png", 5, 6, {0, 0, 0, 0});
    eng::SdlAssets assets(files.path().string());
    struct Case {
        const char* file;
        eng::Size size;
    };
    for (const Case& c : {Case{"wide.png", {120, 30}}, Case{"photo.jpg", {33, 77}}, Case{"pics/inner.png", {5, 6}}}) {
        const eng::Loaded<eng::Size> got = assets.imageSize(c.file);
        // Stops the test here on failure, because the next line reads through the value, which is
        // only there when loading worked.
        ASSERT_TRUE(got.value) << c.file << ": " << got.error;
        EXPECT_EQ(*got.value, c.size) << c.file;
        ASSERT_NE(assets.image(c.file), nullptr);
        EXPECT_EQ(assets.image(c.file)->w, static_cast<int>(c.size.width));
    }
}

// SDL_image's decoders stay started while any asset set lives, and stop with the last one.
TEST(SdlAssets, ImageLibraryLivesAsLongAsTheLastAssetSet) {
    TestFiles files;
    files.writeImage("dot.png", 3, 3, {1, 2, 3, 255});
    constexpr int kDecoders = IMG_INIT_PNG | IMG_INIT_JPG;
    auto first = std::make_unique<eng::SdlAssets>(files.path().string());
    auto second = std::make_unique<eng::SdlAssets>(files.path().string());
    first.reset();
    // IMG_Init(0) starts nothing and returns the decoders already running, so it can be used as a
    // question. The final check for 0 holds only while no other asset set is alive in the process.
    EXPECT_EQ(IMG_Init(0) & kDecoders, kDecoders);
    EXPECT_NE(second->image("dot.png"), nullptr);
    second.reset();
    EXPECT_EQ(IMG_Init(0) & kDecoders, 0);
}

TEST(SdlAssets, FilesThatCannotBeUsedSayWhy) {
    TestFiles files;
    // Begins like a PNG and then turns into plain text, so the file exists but its decoding must
    // fail.
    files.writeText("torn.png", "\x89PNG\r\n\x1a\n but then nothing");
    // A lifespan of 0 has to be refused with a reason, while good.plist shows that a description
    // naming only maxParticles is accepted.
    files.writeText("bad.plist", "<plist><dict><key>lifespan</key><real>0</real></dict></plist>");
    files.writeText("good.plist", "<plist><dict><key>maxParticles</key><integer>7</integer></dict></plist>");
    files.writeText("click.mp3", "whatever is in it");
    // A folder with a picture's name exists on disk, so it must be told apart from both a missing
    // file and a broken one.
    std::filesystem::create_directories(files.path() / "folder.png");
    eng::SdlAssets assets(files.path().string());

    EXPECT_EQ(assets.imageSize("gone.png").error, "missing");
    EXPECT_EQ(assets.imageSize("folder.png").error, "not a file");
    const std::string torn = assets.imageSize("torn.png").error;
    // Only the beginning is compared, since what follows the colon depends on the decoder.
    EXPECT_TRUE(torn.starts_with("cannot decode: ")) << torn;
    EXPECT_EQ(assets.image("torn.png"), nullptr);

    EXPECT_EQ(assets.particleDesc("gone.plist").error, "missing");
    EXPECT_FALSE(assets.particleDesc("bad.plist").value);
    EXPECT_FALSE(assets.particleDesc("bad.plist").error.empty());
    const auto good = assets.particleDesc("good.plist");
    ASSERT_TRUE(good.value) << good.error;
    EXPECT_EQ(good.value->maxParticles, 7);

    // Without an audio device a sound is decoded all the same, on a silent mixer.
    const std::string click = assets.soundError("click.mp3");
    EXPECT_TRUE(click.starts_with("cannot decode")) << click;
    EXPECT_EQ(assets.soundError("gone.mp3"), "missing");
    EXPECT_EQ(assets.sound("click.mp3"), nullptr);

    // Here error and value are both set: the font is reported as missing, yet a usable size comes
    // back. A caller must therefore not take an error to mean that there is no value.
    const eng::Loaded<eng::Size> text = assets.textSize("nofont.ttf", 20, "A");
    EXPECT_EQ(text.error, "missing");
    EXPECT_TRUE(text.value) << "measured in the built-in font";
}

TEST(SdlAssets, NamesThatLeaveTheFolderAreRefused) {
    TestFiles files;
    files.writeImage("inside.png", 4, 4, {0, 0, 0, 255});
    // A real picture just outside the folder, which an escaping name would reach.
    const std::filesystem::path outside = files.path().parent_path() / "orvikit_outside.png";
    // This picture can be read by the process, so a name that got through would succeed and fail
    // the test. A missing file would not show the difference as clearly.
    files.writeImage("../orvikit_outside.png", 4, 4, {0, 0, 0, 255});
    eng::SdlAssets assets(files.path().string());
    // Proves that the folder itself works, so the refusals below come from the names alone.
    ASSERT_TRUE(assets.imageSize("inside.png").value);
    // Covers a plain step upwards, an absolute path and a path that goes into a subfolder before
    // climbing out. The same refusal is expected from pictures, sounds, particle descriptions and
    // fonts, so each of these loaders has to check its names.
    for (const std::string& name : {std::string("../orvikit_outside.png"), outside.string(),
                                    std::string("sub/../../orvikit_outside.png"), std::string("")}) {
        EXPECT_EQ(assets.imageSize(name).error, "not an asset name") << name;
        EXPECT_EQ(assets.soundError(name), "not an asset name") << name;
        EXPECT_EQ(assets.particleDesc(name).error, "not an asset name") << name;
        EXPECT_EQ(assets.textSize(name, 20, "A").error, "not an asset name") << name;
    }
    // The picture lies beside the test folder rather than in it, so it is deleted separately. The
    // checks in the loop do not stop the test, so a refusal that fails still leads here.
    std::filesystem::remove(outside);
}

TEST(SdlAssets, BrokenPictureBecomesThePlaceholderWithOneReport) {
    TestFiles files;
    files.writeText("torn.png", "not a picture at all");
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    // Three sprites ask for the same broken file. Each must become a 64 x 64 placeholder, but the
    // event log may hold only one asset_error for it, or a picture used many times would flood the
    // log.
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* s = layer->addChild(eng::Sprite::create("torn.png"));
        EXPECT_TRUE(s->isPlaceholder());
        EXPECT_EQ(s->contentSize(), (eng::Size{64, 64}));
    }
    std::vector<eng::Event> errors;
    for (const eng::Event& ev : e.engine.events().all())
        if (ev.kind == "asset_error") errors.push_back(ev);
    // Has to stop the test on a wrong count, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "torn.png");
    EXPECT_TRUE(errors[0].what.starts_with("cannot decode: ")) << errors[0].what;
}

TEST(SdlAssets, TextIsMeasuredInTheBundledFonts) {
    eng::SdlAssets assets(bundledAssets().string());
    for (const char* font : {"BradBunR.ttf", "MarkerFelt.ttf", "arial.ttf"}) {
        SCOPED_TRACE(font);
        const auto one = assets.textSize(font, 40, "W");
        ASSERT_TRUE(one.value) << one.error;
        const auto two = assets.textSize(font, 40, "WW");
        const auto big = assets.textSize(font, 80, "W");
        // Blanks on both sides of the name must lead to the same font; the comparison with the
        // unpadded size below would show a fallback to another one.
        const auto padded = assets.textSize(std::string(" ") + font + " ", 40, "W");
        ASSERT_TRUE(two.value && big.value && padded.value);
        EXPECT_GT(one.value->width, 0);
        EXPECT_GT(one.value->height, 0);
        // Widths and heights come out of font rendering, so doubling the text or the font size is
        // checked with a few pixels of slack. Only the height of one line against another at the
        // same size must match exactly.
        EXPECT_NEAR(two.value->width, 2 * one.value->width, 2);
        EXPECT_EQ(two.value->height, one.value->height) << "a line is as high as the font";
        EXPECT_NEAR(big.value->height, 2 * one.value->height, 3);
        EXPECT_EQ(*padded.value, *one.value) << "blanks around the font name are not part of it";
        EXPECT_EQ(assets.textSize(font, 40, "").value->width, 0);
    }
}

}  // namespace
