// The bundled asset pack against tools/assets/manifest.txt, the list of the files the game
// names: every listed file opens through the engine (pictures decode, sounds decode, fonts open,
// particle descriptions parse), the pack holds nothing else, and the label fonts measure the way
// the pack's layout was worked out for.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/mixer_sound.h"
#include "engine/sdl/sdl_assets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(ORVIKIT_SOURCE_DIR) / "assets";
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

Box boxAt(eng::Size s, float x, float y) { return {x - s.width / 2, y - s.height / 2, x + s.width / 2, y + s.height / 2}; }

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
    for (const std::string& name : want)
        EXPECT_TRUE(have.contains(name)) << "missing from the pack: " << name;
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

TEST_F(AssetPack, BackgroundsAndLetterPagesFillTheScreen) {
    std::vector<std::string> full = {"Main_ms_bg.png", "Main_lvlbg.png", "bg_main_ipad.png", "bg_ipad.png",
                                     "Common_BG.png", "lvl_BGMindGame.png", "play_bg.png", "lvl_bgTrace.png"};
    for (int i = 1; i <= 26; ++i) full.push_back("PA_abc_" + std::to_string(i) + ".jpg");
    for (const std::string& name : full) {
        const eng::Loaded<eng::Size> size = assets.imageSize(name);
        EXPECT_EQ(size.value, (eng::Size{1024, 768})) << name << " " << size.error;
    }
}

// SDL's "dummy" audio driver for the life of the object: a device that plays nowhere, so that
// the mixer really decodes.
struct DummyAudio {
    DummyAudio() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~DummyAudio() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(AssetPack, EverySoundDecodesAndIsShort) {
    DummyAudio driver;
    auto mixer = std::make_unique<eng::MixerSound>(assets);
    ASSERT_TRUE(mixer->hasDevice()) << "the dummy audio driver did not open";
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    const double bytesPerSecond = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    const std::vector<std::string> sounds = listed({".mp3"});
    ASSERT_FALSE(sounds.empty());
    for (const std::string& name : sounds) {
        EXPECT_EQ(assets.soundError(name), "") << name;
        const Mix_Chunk* chunk = assets.sound(name);
        if (!chunk) continue;
        const double seconds = chunk->alen / bytesPerSecond;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 6.0) << name;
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
        {{'A', 268, 492}, {'B', 423, 498}, {'C', 558, 497}, {'D', 719, 502},
         {'E', 271, 292}, {'F', 424, 302}, {'G', 571, 303}, {'H', 727, 306}},
        {{'I', 261, 480}, {'J', 433, 483}, {'K', 610, 487}, {'L', 770, 487},
         {'M', 277, 264}, {'N', 464, 270}, {'O', 609, 274}, {'P', 764, 284}},
        {{'Q', 248, 480}, {'R', 432, 482}, {'S', 588, 483}, {'T', 743, 492},
         {'U', 258, 270}, {'V', 430, 273}, {'W', 608, 280}, {'X', 781, 284}},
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
