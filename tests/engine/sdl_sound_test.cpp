// Sound through SDL_mixer on SDL's "disk" audio driver, which writes the mixed output to a file:
// what the engine plays is really heard, and stop, pause and resume really silence it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "engine/sdl/mixer_sound.h"
#include "sdl_test_files.h"

namespace {

// The mixer's output: 16-bit stereo at the default rate.
constexpr std::size_t kBytesPerSecond = MIX_DEFAULT_FREQUENCY * 2 * 2;
// What the device may already hold when a sound is stopped: a few mixing buffers.
constexpr std::size_t kLatencyBytes = 4 * 1024 * 4;

// A mono 16-bit WAV file of a steady tone.
std::string toneWav(double seconds) {
    // The fraction of a sample is cut off: toneWav(4) gives 88200 samples, so 176400 bytes of
    // data, and toneWav(0.05) gives 1102.
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    // Writes the lowest `bytes` bytes of v, low byte first, which is the order WAV needs whatever
    // the host's own order: put(16, 2) gives 0x10, 0x00.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, then two bytes per sample.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    // In order: chunk length 16, plain PCM, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample. The last three must agree with the 16-bit mono data below.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out += "data";
    put(samples * 2, 4);
    // 440 Hz at this rate is about 50 samples a cycle. The cast through int16_t and uint16_t keeps
    // a negative sample as its two's complement, so its low two bytes are what a 16-bit WAV
    // expects.
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(i * 2 * 3.14159265 * 440 / rate))),
            2);
    return out;
}

// Each test gets its own output file and a fresh engine with a MixerSound on it. Tests act through
// the engine, call listen() to let the output grow, then count loud samples between two byte
// offsets of that file.
class SdlSound : public ::testing::Test {
protected:
    void SetUp() override {
        output = files.file("output.raw");
        // Both variables must be set before the MixerSound is built, because SDL reads them when
        // it opens the audio device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        files.writeText("tone.wav", toneWav(4));
        const auto click = bundledAssets() / "click.mp3";
        // A missing click is let through here, so that only the test that needs it fails and the
        // tone tests still run.
        if (std::filesystem::exists(click)) std::filesystem::copy_file(click, files.path() / "click.mp3");
        game = std::make_unique<SdlEngine>(files.path());
        auto backend = std::make_unique<eng::MixerSound>(*game->assets);
        // The engine takes the backend over in the next step, so the plain pointer is kept first
        // for asking it about the device.
        sound = backend.get();
        game->engine.setSoundBackend(std::move(backend));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test waits on a
        // device that is not there.
        ASSERT_TRUE(sound->hasDevice()) << "the disk audio driver did not open";
    }
    void TearDown() override {
        // The engine goes while its folder and the driver settings are still in place; `sound`
        // must not be used after this. The variables are then cleared so that later tests in the
        // same process do not pick up the disk driver.
        game.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::size_t written() const {
        // With the error code, a file that does not exist yet counts as 0 bytes instead of
        // throwing.
        std::error_code ec;
        const auto n = std::filesystem::file_size(output, ec);
        return ec ? 0 : static_cast<std::size_t>(n);
    }
    // Lets the device write `seconds` more of output; the bound only stops a hung device.
    std::size_t listen(double seconds) const {
        // Progress is measured in bytes written and not in time slept, so a slow machine only
        // makes the wait longer and the tests see the same amount of sound.
        const std::size_t target = written() + static_cast<std::size_t>(seconds * kBytesPerSecond);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (written() < target && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(written(), target) << "the audio device stopped writing";
        return written();
    }
    // How many samples in the output between the two byte offsets are not silent.
    int loudSamples(std::size_t from, std::size_t to) const {
        std::ifstream in(output, std::ios::binary);
        // Rounds down to a whole stereo frame of four bytes, so that no sample is read from its
        // middle: 4099 becomes 4096.
        in.seekg(static_cast<std::streamoff>(from & ~std::size_t{3}));
        int loud = 0;
        // Left and right count separately, so a mono tone heard on both sides adds two per frame.
        for (std::size_t at = from & ~std::size_t{3}; at + 2 <= to; at += 2) {
            std::int16_t s = 0;
            if (!in.read(reinterpret_cast<char*>(&s), 2)) break;
            // The small margin keeps near-zero samples from counting as sound; the test tone peaks
            // at 12000.
            if (std::abs(s) > 16) ++loud;
        }
        return loud;
    }

    TempFolder files;
    std::string output;
    std::unique_ptr<SdlEngine> game;
    eng::MixerSound* sound = nullptr;
};

TEST_F(SdlSound, AClickIsHeard) {
    ASSERT_TRUE(std::filesystem::exists(files.path() / "click.mp3")) << "the bundled pack has no click.mp3";
    // The length so far serves twice: as the end of the silent stretch and as the start of the one
    // where the click must show up.
    const std::size_t before = listen(0.1);
    EXPECT_EQ(loudSamples(0, before), 0) << "silence before anything plays";
    game->engine.playEffect("click.mp3");
    const std::size_t after = listen(0.5);
    EXPECT_GT(loudSamples(before, after), 1000);
    EXPECT_TRUE(game->engine.events().all().back().kind == "sound");
}

TEST_F(SdlSound, StopPauseAndResumeSilenceAndBringBackTheSound) {
    game->engine.playEffect("tone.wav");
    const std::size_t playing = listen(0.3);
    // Only the last tenth of a second is examined, which leaves out the delay before the tone
    // reaches the file.
    EXPECT_GT(loudSamples(playing - kBytesPerSecond / 10, playing), 1000) << "the tone plays";

    game->engine.pauseAllEffects();
    // The offset is taken after the pause call, and the check skips kLatencyBytes (16384) more,
    // since buffers mixed before the pause may still be written after it.
    const std::size_t paused = written();
    const std::size_t pausedEnd = listen(0.3);
    EXPECT_EQ(loudSamples(paused + kLatencyBytes, pausedEnd), 0) << "paused";

    game->engine.resumeAllEffects();
    const std::size_t resumed = written();
    const std::size_t resumedEnd = listen(0.3);
    EXPECT_GT(loudSamples(resumed + kLatencyBytes, resumedEnd), 1000) << "resumed where it was";

    // The tone has seconds left: only stopping can silence it now.
    game->engine.stopAllEffects();
    const std::size_t stopped = written();
    const std::size_t stoppedEnd = listen(0.3);
    EXPECT_EQ(loudSamples(stopped + kLatencyBytes, stoppedEnd), 0) << "stopped";
}

TEST_F(SdlSound, EffectsPlayTogetherEachDecodedOnce) {
    // Decoding through the assets first gives a pointer to compare with later: the same chunk
    // after all the plays means they shared one decoding.
    Mix_Chunk* first = game->assets->sound("tone.wav");
    ASSERT_NE(first, nullptr);
    // Eight more than kChannels, so the backend has to find room beyond that number.
    for (int i = 0; i < eng::MixerSound::kChannels + 8; ++i) game->engine.playEffect("tone.wav");
    EXPECT_EQ(game->assets->sound("tone.wav"), first);
    listen(0.05);
    // Channel -1 asks SDL_mixer for the count over all channels. The tone lasts 4 s and only 0.05
    // s has been listened to, so none can have ended by itself.
    EXPECT_EQ(Mix_Playing(-1), eng::MixerSound::kChannels + 8) << "none cut off, none dropped";
}

// A channel's sound still playing stops when the next one starts there, and only it: another
// file playing as a plain effect plays on. A sound's length is the decoded sound's.
TEST_F(SdlSound, AChannelStopsOnlyItsFileStillPlaying) {
    files.writeText("long.wav", toneWav(2));
    EXPECT_NEAR(game->engine.soundSeconds("tone.wav"), 4.0, 0.01);
    game->engine.playOnChannel("voice", "tone.wav");
    game->engine.playEffect("long.wav");
    listen(0.05);
    ASSERT_EQ(Mix_Playing(-1), 2);
    game->engine.playOnChannel("voice", "click.mp3");
    listen(0.02);
    std::vector<std::string> stopped;
    for (const eng::Event& e : game->engine.events().all())
        if (e.kind == "sound_stop") stopped.push_back(e.name);
    EXPECT_EQ(stopped, std::vector<std::string>{"tone.wav"});
    int longPlaying = 0, tonePlaying = 0;
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c) {
        if (!Mix_Playing(c)) continue;
        longPlaying += Mix_GetChunk(c) == game->assets->sound("long.wav");
        tonePlaying += Mix_GetChunk(c) == game->assets->sound("tone.wav");
    }
    EXPECT_EQ(tonePlaying, 0);
    EXPECT_EQ(longPlaying, 1);
}

TEST_F(SdlSound, BrokenSoundIsReportedAndNotPlayed) {
    files.writeText("hiss.mp3", "not a sound at all");
    game->engine.playEffect("hiss.mp3");
    // The second play must fail quietly: one asset_error is expected for two calls.
    game->engine.playEffect("hiss.mp3");
    int errors = 0;
    for (const eng::Event& e : game->engine.events().all())
        if (e.kind == "asset_error") {
            ++errors;
            EXPECT_TRUE(e.what.starts_with("cannot decode")) << e.what;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A tour of every screen would otherwise keep every spoken word decoded. A sound still playing
// when its scene goes plays on; one that cannot be used is not reported a second time.
TEST_F(SdlSound, IdleSoundsGoWithTheirSceneThePlayingOnesStay) {
    files.writeText("short.wav", toneWav(0.05));
    files.writeText("hiss.mp3", "not a sound at all");
    game->runEmptyScene();
    game->engine.playEffect("short.wav");
    game->engine.playEffect("hiss.mp3");
    // 0.3 s is well past the 0.05 s tone, so it has ended before the long one starts.
    listen(0.3);
    game->engine.playEffect("tone.wav");
    // The two are short.wav and tone.wav; the broken hiss.mp3 does not count as decoded.
    ASSERT_EQ(game->assets->decodedSounds(), 2u);

    game->engine.replaceScene(std::make_unique<eng::Scene>(), false);
    // The scene is replaced without a fade, so one frame is enough for the change and the clearing
    // of idle sounds.
    game->engine.frame();
    EXPECT_EQ(game->assets->decodedSounds(), 1u) << "the finished short tone goes, the long one plays on";
    const std::size_t on = listen(0.3);
    EXPECT_GT(loudSamples(on - kBytesPerSecond / 10, on), 1000) << "the long tone is still heard";

    game->engine.playEffect("short.wav");
    game->engine.playEffect("hiss.mp3");
    // tone.wav is still held and short.wav is back, which makes two again.
    EXPECT_EQ(game->assets->decodedSounds(), 2u) << "decoded again when asked for";
    int errors = 0;
    for (const eng::Event& e : game->engine.events().all()) errors += e.kind == "asset_error";
    EXPECT_EQ(errors, 1) << "the broken sound is still known as broken";
}

// Stands outside the fixture because SetUp there insists on a working device.
TEST(SdlSoundDevice, NoAudioDeviceLogsOneLineAndPlaysInSilence) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    TempFolder files;
    files.writeText("tone.wav", toneWav(0.1));
    SdlEngine game(files.path());
    auto backend = std::make_unique<eng::MixerSound>(*game.assets);
    EXPECT_FALSE(backend->hasDevice());
    game.engine.setSoundBackend(std::move(backend));
    game.engine.playEffect("tone.wav");
    game.engine.stopAllEffects();
    game.engine.pauseAllEffects();
    game.engine.resumeAllEffects();
    int lines = 0;
    for (const eng::Event& e : game.engine.events().all())
        if (e.kind == "log" && e.tag == "sound") ++lines;
    // One line covers the failed opening and the four calls after it: the calls themselves must
    // not log again.
    EXPECT_EQ(lines, 1);
    unsetenv("SDL_AUDIODRIVER");
}

// Where ALSA finds no sound card it writes nothing on standard error: the game's own line says
// it. An ALSA configuration without a device stands in for a machine without a card.
TEST(SdlSoundDevice, WithoutASoundCardOnlyTheGamesOwnLineSaysSo) {
    TempFolder files;
    files.writeText("alsa.conf", "# no devices\n");
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", files.file("alsa.conf").c_str(), 1);
    SdlEngine game(files.path());
    std::fflush(stderr);
    const int kept = dup(2);
    const int capture = open(files.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    dup2(capture, 2);
    auto backend = std::make_unique<eng::MixerSound>(*game.assets);
    std::fflush(stderr);
    dup2(kept, 2);
    close(kept);
    close(capture);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("ALSA_CONFIG_PATH");
    EXPECT_FALSE(backend->hasDevice());
    EXPECT_EQ(readBytes(files.file("stderr.txt")), "") << "the audio libraries wrote on standard error";
    std::vector<std::string> lines;
    for (const eng::Event& e : game.engine.events().all())
        if (e.kind == "log" && e.tag == "sound") lines.push_back(e.text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("no audio device, playing in silence: ")) << lines[0];
}

}  // namespace
