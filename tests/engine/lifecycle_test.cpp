// The application's life as the engine drives it: launch, background and foreground, the end of
// the run, and links handed to the platform.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_assets.h"

namespace {

// Writes down every moment the engine calls it at; pauses the frames like the game does.
class RecordingApp : public eng::Application {
public:
    std::vector<std::string> calls;
    void contextAttributes(eng::ContextAttributes& attrs) override {
        calls.push_back("context");
        // The values are written into the engine's own record of the request, where
        // requestedContext() shows them afterwards.
        attrs.depth = 24;
        attrs.stencil = 8;
    }
    bool launched(eng::Engine&) override {
        calls.push_back("launched");
        return true;
    }
    void enteredBackground(eng::Engine& engine) override {
        calls.push_back("background");
        // The engine leaves it to the application to halt the frames, so the frame count in the
        // background test depends on this call and on startAnimation() below.
        engine.stopAnimation();
    }
    void enteringForeground(eng::Engine& engine) override {
        calls.push_back("foreground");
        engine.startAnimation();
    }
};

TEST(Lifecycle, LaunchAsksForTheContextFirst) {
    TinyEngine t;
    RecordingApp app;
    t.engine.launch(app);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"context", "launched"}));
    // The engine keeps the address of the caller's object, so the test can read the calls from app
    // itself.
    EXPECT_EQ(t.engine.application(), &app);
    EXPECT_EQ(t.engine.requestedContext().depth, 24);
    EXPECT_EQ(t.engine.requestedContext().stencil, 8);
}

TEST(Lifecycle, BackgroundAndForegroundAreToldOnceEach) {
    TinyEngine t;
    RecordingApp app;
    t.engine.launch(app);
    // Forgets "context" and "launched", so that the list holds just the two moves under test.
    app.calls.clear();
    t.engine.enterBackground();
    // A repeated call while already in the background must not reach the application again; the
    // same goes for the foreground below.
    t.engine.enterBackground();
    t.frames(5);
    EXPECT_EQ(t.engine.frameCount(), 0u);
    t.engine.enterForeground();
    t.engine.enterForeground();
    t.frames(5);
    // Five, not ten: the frames asked for in the background are lost and not made up later.
    EXPECT_EQ(t.engine.frameCount(), 5u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST(Lifecycle, EndIsRecordedOnce) {
    TinyEngine t;
    t.frames(3);
    t.engine.end();
    t.engine.end();
    EXPECT_TRUE(t.engine.ended());
    int ends = 0;
    for (const eng::Event& e : t.engine.events().all())
        if (e.kind == "end") {
            ++ends;
            // Three frames have run, so the event is stamped with three frame intervals. The
            // interval is widened to double before the product, to match the precision of the
            // event's time.
            EXPECT_DOUBLE_EQ(e.t, 3 * static_cast<double>(eng::Engine::kFrameInterval));
        }
    // Without this count the test would also pass if no end event were recorded at all.
    EXPECT_EQ(ends, 1);
}

TEST(Lifecycle, LinksGoToTheOpenerAndAreRecorded) {
    TinyEngine t;
    std::vector<std::string> opened;
    const std::string link = "https://example.org/store/apps/developer?id=a&hl=en";
    t.engine.openURL(link);  // without an opener: only recorded
    t.engine.setURLOpener([&](const std::string& url) { opened.push_back(url); });
    t.engine.openURL(link);
    EXPECT_EQ(opened, (std::vector<std::string>{link}));
    int recorded = 0;
    for (const eng::Event& e : t.engine.events().all())
        if (e.kind == "url") {
            ++recorded;
            // The link is recorded unchanged, with its query and the & in it.
            EXPECT_EQ(e.url, link);
        }
    // Both calls are recorded, though just the second had an opener to go to.
    EXPECT_EQ(recorded, 2);
}

}  // namespace
