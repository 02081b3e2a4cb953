// The bundled asset pack against tools/assets/manifest.txt, the list of the files the game
// names: every listed file opens through the engine (pictures decode, sounds decode, fonts open,
// particle descriptions parse), every picture has its twin at twice the size, the pack holds
// nothing else, every sound plays as loud as the others, the drawn parts of pictures stay where
// the screens need them, and the label fonts measure the way the pack's layout was worked out for.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/mixer_sound.h"
#include "engine/sdl/sdl_assets.h"
#include "harness/game.h"
#include "harness/temp_folder.h"
#include "spelling/LevelScreenSpellingLearn.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = bundledAssets();
const fs::path kManifest = fs::path(ORVIKIT_SOURCE_DIR) / "tools" / "assets" / "manifest.txt";

std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::ifstream in(kManifest);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

std::vector<std::string> listed(std::initializer_list<const char*> endings) {
    std::vector<std::string> out;
    for (const std::string& name : manifest())
        for (const char* e : endings)
            if (name.ends_with(e)) out.push_back(name);
    return out;
}

struct Box {
    float x0, y0, x1, y1;
    bool meets(const Box& o) const { return !(x1 < o.x0 || o.x1 < x0 || y1 < o.y0 || o.y1 < y0); }
};

Box boxAt(eng::Size s, float x, float y) {
    return {x - s.width / 2, y - s.height / 2, x + s.width / 2, y + s.height / 2};
}

class AssetPack : public ::testing::Test {
protected:
    eng::SdlAssets assets{kPack.string()};
};

TEST_F(AssetPack, HoldsExactlyTheListedFiles) {
    const std::vector<std::string> names = manifest();
    ASSERT_FALSE(names.empty()) << "no names in " << kManifest;
    std::set<std::string> want(names.begin(), names.end());
    EXPECT_EQ(want.size(), names.size()) << "the manifest names a file twice";
    std::set<std::string> have;
    for (const auto& entry : fs::recursive_directory_iterator(kPack))
        if (!entry.is_directory()) have.insert(fs::relative(entry.path(), kPack).generic_string());
    have.erase("LICENSES.md");  // the pack's licence notes, not a game file
    for (const std::string& picture : listed({".png", ".jpg"})) want.insert(eng::SdlAssets::doubleName(picture));
    for (const std::string& name : want) EXPECT_TRUE(have.contains(name)) << "missing from the pack: " << name;
    for (const std::string& name : have)
        EXPECT_TRUE(want.contains(name)) << "in the pack but not named by the game: " << name;
}

TEST_F(AssetPack, EveryPictureDecodes) {
    const std::vector<std::string> pictures = listed({".png", ".jpg"});
    ASSERT_FALSE(pictures.empty());
    for (const std::string& name : pictures) {
        const eng::Loaded<eng::Size> size = assets.imageSize(name);
        EXPECT_TRUE(size.value && size.value->width > 0 && size.value->height > 0) << name << ": " << size.error;
        EXPECT_EQ(size.error, "") << name;
    }
}

// Each twin is drawn in its picture's place, so it must be exactly twice as large on each axis.
TEST_F(AssetPack, EveryPictureHasItsTwinAtTwiceTheSize) {
    for (const std::string& name : listed({".png", ".jpg"})) {
        const eng::Loaded<eng::Size> size = assets.imageSize(name);
        const eng::Loaded<eng::Size> twin = assets.imageSize(eng::SdlAssets::doubleName(name));
        ASSERT_TRUE(size.value) << name;
        EXPECT_TRUE(twin.value && twin.value->width == 2 * size.value->width &&
                    twin.value->height == 2 * size.value->height)
            << name << ": " << twin.error;
        EXPECT_EQ(twin.error, "") << name;
    }
}

TEST_F(AssetPack, BackgroundsAndLetterPagesFillTheScreen) {
    std::vector<std::string> full = {"Main_ms_bg.png", "Main_lvlbg.png",     "bg_main_ipad.png", "bg_ipad.png",
                                     "Common_BG.png",  "lvl_BGMindGame.png", "play_bg.png",      "lvl_bgTrace.png"};
    for (int i = 1; i <= 26; ++i) full.push_back("PA_abc_" + std::to_string(i) + ".jpg");
    for (const std::string& name : full) {
        const eng::Loaded<eng::Size> size = assets.imageSize(name);
        EXPECT_EQ(size.value, (eng::Size{1024, 768})) << name << " " << size.error;
    }
}

// The box of a picture's visible pixels (alpha above a faint 16) in design units, the picture
// centred on (x, y) at scale 1 as the screens place it; y up.
std::optional<Box> visibleBox(const std::string& name, float x, float y) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load((kPack / name).string().c_str()),
                                                                SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!s) return std::nullopt;
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int r = 0; r < s->h; ++r) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + r * s->pitch;
        for (int c = 0; c < s->w; ++c)
            if (row[4 * c + 3] > 16) {
                left = std::min(left, c), right = std::max(right, c);
                top = std::min(top, r), bottom = std::max(bottom, r);
            }
    }
    if (right < 0) return std::nullopt;
    const float x0 = x - s->w / 2.0f, yTop = y + s->h / 2.0f;
    return Box{x0 + left, yTop - (bottom + 1), x0 + right + 1, yTop - top};
}

bool inside(const Box& inner, const Box& outer) {
    return outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.y0 <= inner.y0 && inner.y1 <= outer.y1;
}

std::string show(const Box& b) {
    return "[" + std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
           std::to_string(b.y1) + "]";
}

// What the screens draw stays where they put it: the spelling menu's category buttons inside the
// rims of their wooden panels, its animals whole on the screen (only the cow's body may run off
// its bottom edge), and a number tile narrow enough that the two digits of a balloon, 50 units
// apart, do not overlap. The places are read from the spelling menu itself, opened on the
// design-sized window.
TEST_F(AssetPack, DrawnPartsStayWhereTheScreensNeedThem) {
    Game game;
    const LevelScreenSpellingLearn* menu = game.open<LevelScreenSpellingLearn>();
    ASSERT_NE(menu, nullptr);
    const auto drawn = [](const eng::Sprite* s) { return visibleBox(s->file(), s->position().x, s->position().y); };
    constexpr float kRim = 10;
    for (int j = 1; j <= 2; ++j) {
        const eng::Sprite* picture = menu->categoryButtons[j];
        const std::optional<Box> button = drawn(picture);
        const std::optional<Box> panel = drawn(menu->categoryPanels[j]);
        ASSERT_TRUE(button && panel) << picture->file();
        const Box rim{panel->x0 + kRim, panel->y0 + kRim, panel->x1 - kRim, panel->y1 - kRim};
        EXPECT_TRUE(inside(*button, rim)) << picture->file() << " " << show(*button) << " leaves " << show(rim);
    }

    constexpr int kCow = 2;
    for (int i = 1; i <= 6; ++i) {
        const eng::Sprite* animal = menu->animalSprites[i];
        const std::optional<Box> b = drawn(animal);
        ASSERT_TRUE(b) << animal->file();
        EXPECT_TRUE(inside(*b, Box{0, i == kCow ? b->y0 : 0, 1024, 768})) << animal->file() << " " << show(*b);
    }

    for (int n = 0; n <= 9; ++n) {
        const std::string name = "level3_" + std::to_string(n) + ".png";
        const std::optional<Box> b = visibleBox(name, 0, 0);
        ASSERT_TRUE(b) << name;
        EXPECT_LT(b->x1 - b->x0, 50) << name;
    }
}

// SDL's "dummy" audio driver for the life of the object: a device that plays nowhere, so that
// the mixer really decodes.
struct DummyAudio {
    DummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyAudio() { unsetenv("SDL_AUDIODRIVER"); }
};

// The pack's sounds as the engine decodes them for a device: a mixer on SDL's dummy driver, and
// the format it decodes to.
class DecodedSounds : public AssetPack {
protected:
    void SetUp() override {
        ASSERT_TRUE(mixer->hasDevice()) << "the dummy audio driver did not open";
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS) << "the measurement reads 16-bit samples";
    }

    DummyAudio driver;
    std::unique_ptr<eng::MixerSound> mixer = std::make_unique<eng::MixerSound>(assets);
    int rate = 0, channels = 0;
};

// The samples of a sound decoded for the mixer (16-bit, interleaved), one vector per channel, at
// full scale 1.
std::vector<std::vector<double>> samplesOf(const Mix_Chunk& chunk, int channels) {
    const std::size_t frames = chunk.alen / (2 * channels);
    std::vector<std::vector<double>> samples(channels, std::vector<double>(frames));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            Sint16 v;
            std::memcpy(&v, chunk.abuf + 2 * (f * channels + c), 2);
            samples[c][f] = v / 32768.0;
        }
    return samples;
}

// One channel of a decoded sound filtered by a biquad with a0 == 1.
std::vector<double> biquad(const std::vector<double>& x, const double (&b)[3], const double (&a)[3]) {
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}

// The channels without their quiet start and end (below -60 dBFS): the silence a decoder adds
// around a sound is no part of what is heard.
std::vector<std::vector<double>> trimmed(std::vector<std::vector<double>> channels) {
    const double edge = std::pow(10.0, -60.0 / 20);
    const std::size_t n = channels.front().size();
    const auto loud = [&](std::size_t i) {
        return std::any_of(channels.begin(), channels.end(), [&](const auto& c) { return std::abs(c[i]) >= edge; });
    };
    std::size_t from = 0, to = n;
    while (from < n && !loud(from)) ++from;
    while (to > from && !loud(to - 1)) --to;
    for (auto& c : channels) c = std::vector<double>(c.begin() + from, c.begin() + to);
    return channels;
}

// Integrated loudness (LUFS) as loudness meters show it: K-weighting, 400 ms blocks every 100 ms,
// gated at -70 LUFS and at 10 LU below their mean; a sound shorter than a block is one block of
// its own length. The channels' powers are averaged, so a mono sound played on both channels
// measures as it does alone.
double loudness(const std::vector<std::vector<double>>& channels, double rate) {
    const double pi = std::acos(-1.0);
    double k = std::tan(pi * 1681.974450955533 / rate);
    const double q1 = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q1 + k * k;
    const double shelfB[3] = {(vh + vb * k / q1 + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0};
    const double shelfA[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q1 + k * k) / a0};
    k = std::tan(pi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1 + k / q2 + k * k;
    const double highB[3] = {1, -2, 1};
    const double highA[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q2 + k * k) / a0};

    const std::size_t n = channels.front().size();
    std::vector<double> power(n, 0.0);
    for (const auto& c : channels) {
        const std::vector<double> w = biquad(biquad(c, shelfB, shelfA), highB, highA);
        for (std::size_t i = 0; i < n; ++i) power[i] += w[i] * w[i] / channels.size();
    }
    const auto block = static_cast<std::size_t>(std::lround(0.4 * rate));
    const auto step = static_cast<std::size_t>(std::lround(0.1 * rate));
    const auto mean = [&](std::size_t from, std::size_t len) {
        double sum = 0;
        for (std::size_t i = from; i < from + len; ++i) sum += power[i];
        return len ? sum / len : 0.0;
    };
    std::vector<double> blocks;
    if (n <= block) blocks.push_back(mean(0, n));
    else
        for (std::size_t s = 0; s + block <= n; s += step) blocks.push_back(mean(s, block));
    const auto lufs = [](double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -HUGE_VAL; };
    const auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : blocks)
            if (lufs(p) > gate) {
                sum += p;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    return lufs(gatedMean(lufs(gatedMean(-70.0)) - 10.0));
}

// A 997 Hz sine at full scale reads -3.01 LUFS on a loudness meter, at any rate; shorter than a
// block it reads the same; silence around it changes nothing.
TEST(Loudness, ReadsAsAMeterDoes) {
    struct Case {
        double rate, seconds, amplitude, lufs;
        std::size_t silence;
    } const cases[] = {{48000, 2, 1, -3.01, 0},
                       {44100, 2, 0.1, -23.01, 0},
                       {22050, 0.1, 1, -3.01, 0},
                       {44100, 0.05, 0.5, -9.03, 22050}};
    for (const Case& c : cases) {
        std::vector<double> x(c.silence, 0.0);
        for (int i = 0; i < c.seconds * c.rate; ++i)
            x.push_back(c.amplitude * std::sin(2 * std::acos(-1.0) * 997 * i / c.rate));
        x.insert(x.end(), c.silence, 0.0);
        EXPECT_NEAR(loudness(trimmed({x, x}), c.rate), c.lufs, 0.05) << c.rate << " Hz, " << c.seconds << " s";
    }
}

// What the players hear of every sound, as the engine decodes it for the device: each sound is
// short, its peak stays below full scale, and all of them, speech and effects alike, are equally
// loud within a few decibels, so a tap is heard as well as a spoken word; the fanfare at the end
// of a round lasts long enough to be one.
TEST_F(DecodedSounds, EverySoundDecodesShortAndEquallyLoud) {
    const std::vector<std::string> sounds = listed({".mp3"});
    ASSERT_FALSE(sounds.empty());
    double quietest = HUGE_VAL, loudest = -HUGE_VAL;
    std::string quietName, loudName;
    for (const std::string& name : sounds) {
        EXPECT_EQ(assets.soundError(name), "") << name;
        const Mix_Chunk* chunk = assets.sound(name);
        if (!chunk) continue;
        std::vector<std::vector<double>> samples = samplesOf(*chunk, channels);
        double peak = 0;
        for (const auto& c : samples)
            for (double v : c) peak = std::max(peak, std::abs(v));
        samples = trimmed(samples);
        const double seconds = static_cast<double>(samples.front().size()) / rate;
        EXPECT_GT(seconds, 0.04) << name;
        EXPECT_LT(seconds, 6.0) << name;
        if (name == "level_complete.mp3") {
            EXPECT_GE(seconds, 1.5) << name;
            EXPECT_LE(seconds, 2.5) << name;
        }
        EXPECT_LE(20 * std::log10(std::max(peak, 1e-9)), -1.0) << name << ": its peaks";
        const double level = loudness(samples, rate);
        EXPECT_NEAR(level, -16.0, 1.0) << name << ": the level and bound the generator brings every sound to";
        if (level < quietest) quietest = level, quietName = name;
        if (level > loudest) loudest = level, loudName = name;
    }
    EXPECT_LE(loudest - quietest, 3.0) << quietName << " is much quieter than " << loudName;
}

// The levels (dBFS, the channels' mean power) of the 5 ms windows that tile the last 80 ms of a
// sound, the last one ending with it.
std::vector<double> endLevels(const std::vector<std::vector<double>>& channels, int rate) {
    const std::size_t window = static_cast<std::size_t>(rate) / 200, n = channels.front().size();
    std::vector<double> levels;
    for (std::size_t end = n; end >= window && levels.size() < 16; end -= window) {
        double power = 0;
        for (const auto& c : channels)
            for (std::size_t i = end - window; i < end; ++i) power += c[i] * c[i] / (window * channels.size());
        levels.insert(levels.begin(), power > 0 ? 10 * std::log10(power) : -HUGE_VAL);
    }
    return levels;
}

// No sound stops short, as the engine decodes them: each one dies away, a bell's ring and a
// voice's last hiss included. Its last 10 ms are below -60 dBFS, and on the way down it falls by
// at most 20 dB in 5 ms while it is louder than that: a sound cut from -40 dBFS or louder is
// heard as cut, however much silence follows. (The decoder of the desktop build ends a sound with
// a frame count about 30 ms before its encoder's padding does: the generator's silence after the
// fade leaves room for that.)
TEST_F(DecodedSounds, EverySoundDiesAwayBeforeItEnds) {
    constexpr double kQuiet = -60, kStep = 20;
    for (const std::string& name : listed({".mp3"})) {
        const Mix_Chunk* chunk = assets.sound(name);
        ASSERT_NE(chunk, nullptr) << name << ": " << assets.soundError(name);
        const std::vector<double> levels = endLevels(samplesOf(*chunk, channels), rate);
        ASSERT_EQ(levels.size(), 16u) << name;
        std::string shown;
        for (double l : levels) shown += " " + std::to_string(std::lround(std::max(l, -120.0)));
        for (std::size_t i = levels.size() - 2; i < levels.size(); ++i)
            EXPECT_LT(levels[i], kQuiet) << name << ": still heard at its end:" << shown;
        for (std::size_t i = 0; i + 1 < levels.size(); ++i)
            EXPECT_LE(levels[i] - std::max(levels[i + 1], kQuiet), kStep) << name << ": stops short:" << shown;
    }
}

TEST_F(AssetPack, EveryFontOpensAndMeasuresText) {
    const std::vector<std::string> fonts = listed({".ttf"});
    ASSERT_EQ(fonts.size(), 3u);
    for (const std::string& name : fonts) {
        const eng::Loaded<eng::Size> size = assets.textSize(name, 40, "Aa");
        ASSERT_TRUE(size.value) << name << ": " << size.error;
        EXPECT_EQ(size.error, "") << name << ": not the built-in font standing in";
        EXPECT_GT(size.value->width, 0) << name;
    }
    // The spelling slots name their font with a trailing blank.
    EXPECT_TRUE(assets.textSize("BradBunR.ttf ", 80, "k").value);
    EXPECT_EQ(assets.textSize("BradBunR.ttf ", 80, "k").error, "");
}

TEST_F(AssetPack, CelebrationsStopByThemselves) {
    const std::vector<std::string> effects = listed({".plist"});
    ASSERT_EQ(effects.size(), 3u);
    for (const std::string& name : effects) {
        const eng::Loaded<eng::ParticleDesc> desc = assets.particleDesc(name);
        EXPECT_TRUE(desc.value) << name << ": " << desc.error;
        if (!desc.value) continue;
        // The screens never remove their effects, so each must be a burst, not a fountain.
        EXPECT_GT(desc.value->duration, 0) << name;
        EXPECT_GT(desc.value->maxParticles, 0) << name;
    }
}

// The letter menu's labels (size 180) are its touch areas; its rows stand 194 units apart at the
// closest and its letters 135.
TEST_F(AssetPack, LetterMenuLabelsStayApart) {
    struct Place {
        char letter;
        float x, y;
    };
    const std::vector<std::vector<Place>> pages = {
        {{'A', 268, 492},
         {'B', 423, 498},
         {'C', 558, 497},
         {'D', 719, 502},
         {'E', 271, 292},
         {'F', 424, 302},
         {'G', 571, 303},
         {'H', 727, 306}},
        {{'I', 261, 480},
         {'J', 433, 483},
         {'K', 610, 487},
         {'L', 770, 487},
         {'M', 277, 264},
         {'N', 464, 270},
         {'O', 609, 274},
         {'P', 764, 284}},
        {{'Q', 248, 480},
         {'R', 432, 482},
         {'S', 588, 483},
         {'T', 743, 492},
         {'U', 258, 270},
         {'V', 430, 273},
         {'W', 608, 280},
         {'X', 781, 284}},
        {{'Y', 329, 431}, {'Z', 572, 439}},
    };
    for (const auto& page : pages) {
        std::vector<Box> boxes;
        for (const Place& p : page) {
            const eng::Loaded<eng::Size> size = assets.textSize("MarkerFelt.ttf", 180, std::string(1, p.letter));
            ASSERT_TRUE(size.value) << size.error;
            boxes.push_back(boxAt(*size.value, p.x, p.y));
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].meets(boxes[j])) << page[i].letter << " and " << page[j].letter;
    }
}

// A spelling letter (size 80) is accepted where its box meets a slot label lying on a letter box;
// every letter must fit the box, and a letter resting on its scatter place below the word
// buttons must stay clear of them, also while they bounce to 1.1 times their size.
TEST_F(AssetPack, SpellingLettersFitTheirBoxesAndMissTheWordButtons) {
    const eng::Loaded<eng::Size> box = assets.imageSize("PlayArea_AlphabetBox.png");
    const eng::Loaded<eng::Size> prev = assets.imageSize("PrevBtn.png");
    const eng::Loaded<eng::Size> next = assets.imageSize("NextBtn.png");
    ASSERT_TRUE(box.value && prev.value && next.value);
    const auto bounced = [](eng::Size s) { return eng::Size{s.width * 1.1f, s.height * 1.1f}; };
    const Box prevBox = boxAt(bounced(*prev.value), 99, 450);
    const Box nextBox = boxAt(bounced(*next.value), 948, 450);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
        const eng::Loaded<eng::Size> size = assets.textSize("BradBunR.ttf", 80, std::string(1, c));
        ASSERT_TRUE(size.value) << size.error;
        EXPECT_LE(size.value->width, box.value->width) << c;
        EXPECT_LE(size.value->height, box.value->height) << c;
        // The six-letter scatter places nearest the buttons.
        EXPECT_FALSE(boxAt(*size.value, 136, 378).meets(prevBox)) << c;
        EXPECT_FALSE(boxAt(*size.value, 924, 376).meets(nextBox)) << c;
    }
}

}  // namespace
