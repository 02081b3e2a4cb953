// The sound facade and the debug log: every call recorded as an event with its game time, the
// sound backend told, and log lines as "TAG: text" on standard error when asked for.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_assets.h"

namespace {

// Checks the engine's sound, log and event calls by comparing traces of strings. A test drives a
// TinyEngine, steps its clock with frames(), then flattens the event list into short strings and
// matches them in order. The sound tests can also hand the engine a backend that plays nothing and
// appends one string per call to a vector the test owns, so what the engine recorded and what it
// passed on are checked separately. Order matters in both lists, so an extra, missing or swapped
// call fails the comparison.
class RecordingSound : public eng::SoundBackend {
public:
    explicit RecordingSound(std::vector<std::string>& calls) : calls_(calls) {}
    void play(const std::string& file, float volume) override {
        // The volume is added only when it isn't 1, so a plain play reads "play click.mp3" and one
        // at half volume "play click.mp3 at 0.500000".
        calls_.push_back("play " + file + (volume != 1 ? " at " + std::to_string(volume) : ""));
    }
    void stop(const std::string& file) override { calls_.push_back("stop " + file); }
    void stopAll() override { calls_.push_back("stopAll"); }
    void pauseAll() override { calls_.push_back("pauseAll"); }
    void resumeAll() override { calls_.push_back("resumeAll"); }
    void pauseMusic() override { calls_.push_back("pauseMusic"); }
    void resumeMusic() override { calls_.push_back("resumeMusic"); }

private:
    // A reference, because the engine takes ownership of the backend and the test reads the calls
    // from its own vector afterwards.
    std::vector<std::string>& calls_;
};

TEST(Sound, EveryCallIsRecordedWithItsTimeAndReachesTheBackend) {
    // The recorded events must be the same with and without a backend.
    for (const bool backend : {false, true}) {
        TinyEngine t;
        std::vector<std::string> heard;
        if (backend) t.engine.setSoundBackend(std::make_unique<RecordingSound>(heard));
        t.frames(2);
        t.engine.playEffect("click.mp3");
        t.engine.stopAllEffects();
        t.frames(3);
        t.engine.pauseAllEffects();
        t.engine.resumeAllEffects();
        t.engine.pauseMusic();
        t.engine.resumeMusic();
        t.engine.playEffect("correct.mp3");

        std::vector<std::string> kinds;
        std::vector<double> times;
        for (const eng::Event& e : t.engine.events().all()) {
            kinds.push_back(e.kind + (e.name.empty() ? "" : " " + e.name));
            times.push_back(e.t);
        }
        EXPECT_EQ(kinds,
                  (std::vector<std::string>{"sound click.mp3", "sound_stop_all", "sound_pause_all", "sound_resume_all",
                                            "music_pause", "music_resume", "sound correct.mp3"}));
        const double dt = eng::Engine::kFrameInterval;
        // Compared exactly, with no tolerance: two frames run before the first two calls and three
        // more before the rest, hence 2 * dt and 5 * dt.
        EXPECT_EQ(times, (std::vector<double>{2 * dt, 2 * dt, 5 * dt, 5 * dt, 5 * dt, 5 * dt, 5 * dt}));
        if (backend) {
            EXPECT_EQ(heard, (std::vector<std::string>{"play click.mp3", "stopAll", "pauseAll", "resumeAll",
                                                       "pauseMusic", "resumeMusic", "play correct.mp3"}));
        }
    }
}

// A channel holds one sound: a new one stops the one still playing there, and only that one;
// a sound that has ended, another channel's and a plain effect are left alone.
TEST(Sound, AChannelStopsItsSoundStillPlayingAndNothingElse) {
    TinyEngine t;
    std::vector<std::string> heard;
    t.engine.setSoundBackend(std::make_unique<RecordingSound>(heard));
    t.engine.playOnChannel("voice", "correct.mp3");
    t.engine.playEffect("click.mp3");
    t.engine.playOnChannel("other", "click.mp3");
    t.frames(9);  // 0.15 s: correct.mp3 (0.5 s) still plays, the other channel's click has ended
    t.engine.playOnChannel("voice", "click.mp3");
    t.engine.playOnChannel("other", "correct.mp3");
    // At 0.35 s the other channel's correct.mp3 is only 0.2 s into its 0.5 s, so it is still
    // playing when everything is stopped below.
    t.frames(12);  // the voice's click has ended
    t.engine.playOnChannel("voice", "correct.mp3");
    t.engine.stopChannel("voice");
    // The channel is already empty here, so this second stop adds neither an event nor a backend
    // call.
    t.engine.stopChannel("voice");
    t.engine.stopAllEffects();
    t.engine.stopChannel("other");  // stopped with all the others already

    std::vector<std::string> kinds;
    for (const eng::Event& e : t.engine.events().all()) kinds.push_back(e.kind + (e.name.empty() ? "" : " " + e.name));
    EXPECT_EQ(kinds, (std::vector<std::string>{"sound correct.mp3", "sound click.mp3", "sound click.mp3",
                                               "sound_stop correct.mp3", "sound click.mp3", "sound correct.mp3",
                                               "sound correct.mp3", "sound_stop correct.mp3", "sound_stop_all"}));
    // The backend hears only file names, never channel names; a replaced sound's stop comes before
    // the new one's play.
    EXPECT_EQ(heard, (std::vector<std::string>{"play correct.mp3", "play click.mp3", "play click.mp3",
                                               "stop correct.mp3", "play click.mp3", "play correct.mp3",
                                               "play correct.mp3", "stop correct.mp3", "stopAll"}));
}

TEST(Log, PrintfStyleLineIsRecordedUnderItsTag) {
    TinyEngine t;
    eng::log("main", "ScreenSizeW:%f", 1024.0);
    eng::log("PlayAreaSpelling", "Counter:%d", 7);
    // %2.0f pads to two characters and rounds 0.5 to the even 0, which gives " 0" beside "10".
    eng::log("MainScreenView", "form_posi[%d]=Vec2(POSX*%2.0f,POSY*%2.0f);", 3, 0.5, 10.0);
    std::vector<std::string> lines;
    for (const eng::Event& e : t.engine.events().all()) {
        EXPECT_EQ(e.kind, "log");
        lines.push_back(e.tag + "|" + e.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"main|ScreenSizeW:1024.000000", "PlayAreaSpelling|Counter:7",
                                               "MainScreenView|form_posi[3]=Vec2(POSX* 0,POSY*10);"}));
}

TEST(Log, GoesToStandardErrorOnlyWhenAskedTo) {
    TinyEngine t;
    testing::internal::CaptureStderr();
    eng::log("quiet", "%s", "not shown");
    t.engine.setLogToStderr(true);
    eng::log("main", "value %d", 42);
    t.engine.setLogToStderr(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "main: value 42\n");
    // The quiet line is counted too: the switch affects standard error, not what is recorded.
    EXPECT_EQ(t.engine.events().all().size(), 2u);
}

TEST(Events, TakeHandsOutWhatCameSinceTheLastTake) {
    TinyEngine t;
    t.engine.recordHostCall("cacheInterstitial");
    auto first = t.engine.events().take();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, "host");
    EXPECT_EQ(first[0].method, "cacheInterstitial");
    t.engine.playEffect("click.mp3");
    // One event, not two: the first take removed the host call from the list.
    auto second = t.engine.events().take();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].name, "click.mp3");
    EXPECT_TRUE(t.engine.events().take().empty());
}

}  // namespace
