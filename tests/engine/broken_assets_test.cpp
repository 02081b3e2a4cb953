// Fonts, sounds and pictures that are broken on disk, through SDL: each file is reported once,
// and what stands in for it is usable: text in the built-in font at its size, visible and
// touchable; a sound found broken without an audio device as with one; a JPEG cut short drawn as
// far as it decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/label.h"
#include "engine/sdl/file_checks.h"
#include "engine/sdl/mixer_sound.h"
#include "engine/sdl/offscreen.h"
#include "engine/sprite.h"
#include "engine/textfield.h"
#include "harness/checks.h"
#include "harness/mp3_frames.h"
#include "harness/param_name.h"
#include "sdl_test_files.h"

namespace {

// The first `fraction` of a bundled file.
std::string cutShort(const std::string& bundled, double fraction) {
    const std::string whole = readBytes(bundledAssets() / bundled);
    return whole.substr(0, static_cast<std::size_t>(static_cast<double>(whole.size()) * fraction));
}

std::vector<AssetError> reports(eng::Engine& engine) { return assetErrors(engine.events().all()); }

int logLines(eng::Engine& engine) {
    int n = 0;
    for (const eng::Event& e : engine.events().all()) n += e.kind == "log";
    return n;
}

// Pixels inside the rectangle (design units, y up, on a 1024 x 768 window) that are not black.
int inkIn(const eng::Offscreen& shot, eng::Rect r) {
    int ink = 0;
    for (int y = static_cast<int>(768 - r.maxY); y < static_cast<int>(768 - r.minY); ++y)
        for (int x = static_cast<int>(r.minX); x < static_cast<int>(r.maxX); ++x) {
            const eng::Color c = shot.pixel(x, y);
            ink += c.r + c.g + c.b > 96;
        }
    return ink;
}

struct FontCase {
    const char* what;
    std::function<std::string()> content;  // none: the file is left out
    const char* fault;
};

const FontCase kBrokenFonts[] = {
    {"missing", nullptr, "missing"},
    {"empty", [] { return std::string(); }, "cannot open font"},
    {"garbage", [] { return std::string("this is not a font at all, just words in a file"); }, "cannot open font"},
    {"cut in half", [] { return cutShort("BradBunR.ttf", 0.5); }, "cannot render the glyph of"},
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.what; }

class BrokenFont : public testing::TestWithParam<FontCase> {};

// Labels and a text field under both names of the file, as the spelling screens use them.
TEST_P(BrokenFont, TextStandsInForItAtItsSizeOnceReported) {
    const FontCase& c = GetParam();
    TestFiles files;
    if (c.content) files.writeText("BradBunR.ttf", c.content());
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::Label* plain = layer->addChild(eng::Label::create("Kb", "BradBunR.ttf", 80));
    eng::Label* padded = layer->addChild(eng::Label::create("Kb", "BradBunR.ttf ", 80));
    eng::TextField* field = layer->addChild(eng::TextField::create("name", "BradBunR.ttf ", 40));
    plain->setPosition(300, 500);
    padded->setPosition(700, 500);
    field->setPosition(512, 200);
    for (int i = 0; i < 3; ++i) e.engine.frame();

    int w = 0, h = 0;
    TTF_Font* builtIn = e.assets->builtInFont(80);
    ASSERT_NE(builtIn, nullptr);
    ASSERT_EQ(TTF_SizeUTF8(builtIn, "Kb", &w, &h), 0);
    for (const eng::Label* l : {plain, padded}) {
        EXPECT_EQ(l->contentSize(), (eng::Size{static_cast<float>(w), static_cast<float>(h)}))
            << "measured in the built-in font at the same size";
        const eng::Rect box = l->boundingBox();
        EXPECT_TRUE(box.contains(l->position())) << "a touch at its centre finds it";
    }
    EXPECT_GT(field->contentSize().width, 0);
    EXPECT_GT(field->contentSize().height, 0);

    eng::Offscreen shot(e.engine.deviceSize(), *e.assets);
    ASSERT_TRUE(shot.ok()) << shot.error();
    shot.draw(e.engine);
    for (const eng::Node* n : {static_cast<const eng::Node*>(plain), static_cast<const eng::Node*>(padded),
                               static_cast<const eng::Node*>(field)})
        EXPECT_GT(inkIn(shot, n->boundingBox()), 100) << "the text is drawn";

    const std::vector<AssetError> got = reports(e.engine);
    ASSERT_EQ(got.size(), 1u) << "one report for the one file";
    EXPECT_EQ(got[0].file, "BradBunR.ttf");
    EXPECT_NE(got[0].what.find(c.fault), std::string::npos) << got[0].what;
    EXPECT_EQ(logLines(e.engine), 1);
}

INSTANTIATE_TEST_SUITE_P(Fonts, BrokenFont, testing::ValuesIn(kBrokenFonts),
                         [](const testing::TestParamInfo<FontCase>& info) { return paramName(info.param.what); });

TEST(Fonts, AWholeFontDrawsItsOwnTextWithoutReport) {
    SdlEngine e(bundledAssets());
    eng::Layer* layer = e.runEmptyScene();
    layer->addChild(eng::Label::create("Kb", "BradBunR.ttf ", 80));
    layer->addChild(eng::Label::create("12 + 3", "MarkerFelt.ttf", 80));
    EXPECT_TRUE(reports(e.engine).empty());
    for (const char* font : {"BradBunR.ttf", "MarkerFelt.ttf", "arial.ttf"})
        EXPECT_NE(e.assets->font(font, 80, "Kb 1"), e.assets->builtInFont(80)) << font;
}

// A text too wide for any picture is measured but cannot be drawn: the file's font that failed
// is given up for the built-in one, for drawing and measuring alike, and the failure is reported.
TEST(Fonts, AFontThatFailsToDrawIsGivenUp) {
    SdlEngine e(bundledAssets());
    const std::string wide(200000, 'W');
    ASSERT_EQ(e.assets->font("arial.ttf", 200, wide), e.assets->font("arial.ttf", 200, "W")) << "the file's own";
    const eng::FontBook::Rendered r = e.assets->renderText("arial.ttf", 200, wide);
    EXPECT_EQ(r.surface, nullptr);
    EXPECT_TRUE(r.error.starts_with("cannot render text: ")) << r.error;
    EXPECT_EQ(e.assets->font("arial.ttf", 200, "W"), e.assets->builtInFont(200));
    EXPECT_EQ(e.assets->textSize("arial.ttf", 200, "W").error, r.error);
    EXPECT_NE(e.assets->renderText("arial.ttf", 200, "W").surface, nullptr) << "drawn in the built-in font";
}

TEST(Fonts, TheBuiltInFontStandsInAtEverySize) {
    TestFiles files;
    SdlEngine e(files.path());
    float last = 0;
    for (const float size : {8.0f, 30.0f, 80.0f, 180.0f}) {
        const eng::Loaded<eng::Size> got = e.assets->textSize("nofont.ttf", size, "W");
        ASSERT_TRUE(got.value) << size;
        EXPECT_EQ(got.error, "missing");
        EXPECT_GT(got.value->height, last) << "grows with the size asked for";
        last = got.value->height;
    }
}

// A sound that cannot be played is found whether or not an audio device is open, with the same
// words, and is reported once. The cuts of an MP3 are made at its frames on purpose: inside one,
// or exactly between two.
struct SoundCase {
    const char* what;
    std::function<std::string()> content;
    const char* fault;  // the report's words; "": the decoder's own, after "cannot decode: "
};

// The first `frames` frames of a bundled MP3, its Info frame counted, and `more` bytes of the next.
std::string firstFrames(const std::string& bundled, std::size_t frames, std::size_t more = 0) {
    const std::string whole = readBytes(bundledAssets() / bundled);
    const std::vector<std::size_t> starts = mp3FrameStarts(whole);
    EXPECT_LT(frames + 1, starts.size()) << bundled << " has fewer frames than the cut";
    return whole.substr(0, starts.at(frames) + more);
}

const char kInside[] = "cannot decode: the MP3 data ends inside a frame";
const char kBetween[] = "cannot decode: the MP3 data ends before its last frame";

const SoundCase kBrokenSounds[] = {
    {"empty", [] { return std::string(); }, ""},
    {"cut inside a frame", [] { return firstFrames("Sound_1_1.mp3", 11, 40); }, kInside},
    {"cut between two frames", [] { return firstFrames("Sound_1_1.mp3", 12); }, kBetween},
    {"cut after one frame", [] { return firstFrames("click.mp3", 2); }, kBetween},
    {"garbage", [] { return std::string(4000, '\x5a'); }, ""},
    {"its last byte lost", [] { return cutShort("click.mp3", 0.999); }, kInside},
};

std::map<std::string, std::string> soundFaults(const TestFiles& files, bool device) {
    SdlEngine e(files.path());
    if (device) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto backend = std::make_unique<eng::MixerSound>(*e.assets);
        unsetenv("SDL_AUDIODRIVER");
        EXPECT_TRUE(backend->hasDevice());
        e.engine.setSoundBackend(std::move(backend));
    }
    for (int i = 0; i < 2; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(files.path()))
            e.engine.playEffect(entry.path().filename().string());
    std::map<std::string, std::string> out;
    for (const AssetError& r : reports(e.engine)) {
        EXPECT_FALSE(out.contains(r.file)) << r.file << " reported twice";
        out[r.file] = r.what;
    }
    return out;
}

TEST(Sounds, BrokenFilesAreFoundTheSameWithAndWithoutADevice) {
    TestFiles files;
    files.writeText("click.mp3", readBytes(bundledAssets() / "click.mp3"));
    for (const SoundCase& c : kBrokenSounds) files.writeText(std::string(c.what) + ".mp3", c.content());

    const std::map<std::string, std::string> headless = soundFaults(files, false);
    const std::map<std::string, std::string> window = soundFaults(files, true);
    EXPECT_EQ(headless, window);
    for (const SoundCase& c : kBrokenSounds) {
        const std::string file = std::string(c.what) + ".mp3";
        ASSERT_TRUE(headless.contains(file)) << c.what;
        if (*c.fault) EXPECT_EQ(headless.at(file), c.fault) << c.what;
        else EXPECT_TRUE(headless.at(file).starts_with("cannot decode: ")) << c.what << ": " << headless.at(file);
    }
    EXPECT_FALSE(headless.contains("click.mp3")) << "a whole sound is no fault";
}

// A spoken number cut at each of its frame boundaries, from the Info frame alone on: every cut is
// reported once, in the frame check's words however short it is, and none of them is played.
TEST(Sounds, ASoundCutBetweenAnyTwoFramesIsReportedAndNotPlayed) {
    TestFiles files;
    const std::string whole = readBytes(bundledAssets() / "Sound_1_7.mp3");
    const std::vector<std::size_t> starts = mp3FrameStarts(whole);
    ASSERT_GT(starts.size(), 10u);
    for (std::size_t k = 1; k < starts.size(); ++k)
        files.writeText("cut" + std::to_string(k) + ".mp3", whole.substr(0, starts[k]));
    SdlEngine e(files.path());
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const std::string file = "cut" + std::to_string(k) + ".mp3";
        e.engine.playEffect(file);
        EXPECT_EQ(e.assets->sound(file), nullptr) << file;
    }
    std::map<std::string, std::string> got;
    for (const AssetError& r : reports(e.engine)) got[r.file] = r.what;
    ASSERT_EQ(got.size(), starts.size() - 1) << "each cut reported once";
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const std::string& what = got["cut" + std::to_string(k) + ".mp3"];
        EXPECT_EQ(what, "cannot decode: the MP3 data ends before its last frame") << k << " frames";
    }
}

TEST(Sounds, WithoutADeviceAWholeSoundIsDecodedAndNothingIsLogged) {
    TestFiles files;
    files.writeText("click.mp3", readBytes(bundledAssets() / "click.mp3"));
    SdlEngine e(files.path());
    e.engine.playEffect("click.mp3");
    EXPECT_NE(e.assets->sound("click.mp3"), nullptr) << "decoded on the silent mixer";
    EXPECT_EQ(logLines(e.engine), 0);
    EXPECT_TRUE(reports(e.engine).empty());
}

TEST(Pictures, AJpegCutShortIsDrawnAsFarAsItGoesAndReported) {
    TestFiles files;
    const eng::Color red{255, 0, 0, 255};
    files.writeImage("whole.jpg", 400, 300, red);
    const std::string whole = readBytes(files.path() / "whole.jpg");
    files.writeText("half.jpg", whole.substr(0, whole.size() / 2));
    SdlEngine e(files.path());
    eng::Layer* layer = e.runEmptyScene();
    eng::Sprite* cut = layer->addChild(eng::Sprite::create("half.jpg"));
    layer->addChild(eng::Sprite::create("half.jpg"));
    eng::Sprite* good = layer->addChild(eng::Sprite::create("whole.jpg"));
    cut->setPosition(250, 400);
    good->setPosition(750, 400);
    EXPECT_FALSE(cut->isPlaceholder());
    EXPECT_EQ(cut->contentSize(), (eng::Size{400, 300}));

    const std::vector<AssetError> got = reports(e.engine);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].file, "half.jpg");
    EXPECT_TRUE(got[0].what.starts_with("cannot decode")) << got[0].what;

    eng::Offscreen shot(e.engine.deviceSize(), *e.assets);
    ASSERT_TRUE(shot.ok()) << shot.error();
    shot.draw(e.engine);
    const eng::Color top = shot.pixel(250, 768 - 540);
    EXPECT_GT(top.r, 200) << "the top of the picture, which decoded, is drawn";
    EXPECT_LT(top.g, 60);
}

// Every cut of a whole file is found, whatever its length; the whole file is not.
TEST(FileChecks, EveryCutOfAJpegIsFound) {
    TestFiles files;
    files.writeImage("photo.jpg", 64, 48, {10, 200, 30, 255});
    const std::string whole = readBytes(files.path() / "photo.jpg");
    ASSERT_GT(whole.size(), 100u);
    EXPECT_EQ(eng::jpegFault(whole), "");
    EXPECT_EQ(eng::jpegFault(whole + "trailing bytes after the end"), "");
    for (std::size_t n = 3; n < whole.size(); ++n)
        ASSERT_NE(eng::jpegFault(whole.substr(0, n)), "") << "cut at " << n << " of " << whole.size();
    EXPECT_EQ(eng::jpegFault("GIF89a, not a JPEG"), "") << "other data is left to its decoder";
}

// Every MP3 of the pack opens with an Info frame that announces its frame count: a cut anywhere is
// found, inside a frame as between two frames (the Info frame alone left included).
TEST(FileChecks, EveryCutOfAnMp3WithAFrameCountIsFound) {
    const std::string inside = "cannot decode: the MP3 data ends inside a frame";
    const std::string between = "cannot decode: the MP3 data ends before its last frame";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(bundledAssets())) {
        if (entry.path().extension() != ".mp3") continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ++files;
        const std::string whole = readBytes(entry.path());
        const std::vector<std::size_t> starts = mp3FrameStarts(whole);
        ASSERT_GT(starts.size(), 2u);
        EXPECT_EQ(eng::mp3Fault(whole), "");
        EXPECT_EQ(eng::mp3Fault(whole + "TAG" + std::string(125, ' ')), "") << "a closing tag is no fault";
        for (std::size_t k = 1; k < starts.size(); ++k) {
            EXPECT_EQ(eng::mp3Fault(whole.substr(0, starts[k])), between) << "cut before frame " << k;
            EXPECT_EQ(eng::mp3Fault(whole.substr(0, starts[k]) + "TAG" + std::string(125, ' ')), between)
                << "cut before frame " << k << ", a closing tag after it";
        }
        for (std::size_t n = starts[1] / 2; n < whole.size(); n += 7) {
            if (std::find(starts.begin(), starts.end(), n) != starts.end()) continue;
            EXPECT_EQ(eng::mp3Fault(whole.substr(0, n)), inside) << "cut at byte " << n;
        }
        EXPECT_EQ(eng::mp3Fault(whole.substr(0, whole.size() - 1)), inside);
    }
    EXPECT_GT(files, 20);
    EXPECT_EQ(eng::mp3Fault("RIFF....WAVEfmt "), "") << "other data is left to its decoder";
}

// A stream without the Info frame (one made elsewhere) is read as before: a cut inside a frame is
// found, and one between two frames leaves a shorter sound that is whole.
TEST(FileChecks, AnMp3WithoutAFrameCountIsOnlyCutInsideAFrame) {
    const std::string tagged = readBytes(bundledAssets() / "Select a level.mp3");
    const std::vector<std::size_t> starts = mp3FrameStarts(tagged);
    ASSERT_GT(starts.size(), 3u);
    const std::string whole = tagged.substr(starts[1]);
    EXPECT_EQ(eng::mp3Fault(whole), "");
    for (std::size_t k = 2; k < starts.size(); ++k) {
        const std::size_t at = starts[k] - starts[1];
        EXPECT_EQ(eng::mp3Fault(whole.substr(0, at)), "") << "cut before frame " << k;
        EXPECT_EQ(eng::mp3Fault(whole.substr(0, at - 1)), "cannot decode: the MP3 data ends inside a frame")
            << "cut a byte before frame " << k;
    }
}

// What an Info frame says is read from its place after the side information, for the stream's
// version and channels; a count larger than what follows is a cut, a smaller one is not.
TEST(FileChecks, TheFrameCountIsReadWhereLameWritesIt) {
    const std::string whole = readBytes(bundledAssets() / "click.mp3");
    const std::vector<std::size_t> starts = mp3FrameStarts(whole);
    ASSERT_GT(starts.size(), 2u);
    // MPEG-2 mono: 4 header bytes and 9 of side information.
    ASSERT_EQ(whole.substr(13, 4), "Xing") << "the pack's sounds open with LAME's frame count";
    const auto withCount = [&](std::uint32_t frames) {
        std::string b = whole;
        for (int k = 0; k < 4; ++k) b[21 + k] = static_cast<char>(frames >> (8 * (3 - k)));
        return b;
    };
    const auto audioFrames = static_cast<std::uint32_t>(starts.size() - 1);
    EXPECT_EQ(eng::mp3Fault(withCount(audioFrames)), "");
    EXPECT_EQ(eng::mp3Fault(withCount(audioFrames - 1)), "");
    EXPECT_EQ(eng::mp3Fault(withCount(audioFrames + 1)), "cannot decode: the MP3 data ends before its last frame");
    std::string noCount = withCount(audioFrames + 1);
    noCount[20] = static_cast<char>(noCount[20] & ~1);  // the flag that says a count is there
    EXPECT_EQ(eng::mp3Fault(noCount), "");
    std::string otherName = withCount(audioFrames + 1);
    otherName.replace(13, 4, "Xinf");
    EXPECT_EQ(eng::mp3Fault(otherName), "") << "not an Info frame: an audio frame like the others";
}

}  // namespace
