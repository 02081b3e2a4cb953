// The host bridge without a Java host, as in the desktop game: each call is recorded as a host
// event at the game time of the call, and nothing else happens. The calls into a real JVM are
// tested in tests/platform/java/.
#include <gtest/gtest.h>

#include "app/host_bridge.h"
#include "engine/fake_assets.h"

namespace {

TEST(HostBridge, WithoutAHostEachCallIsOnlyRecorded) {
    struct Call {
        void (*call)();
        const char* method;
    };
    for (const Call& c :
         {Call{host::cacheInterstitial, "cacheInterstitial"}, Call{host::showInterstitial, "showInterstitial"}}) {
        SCOPED_TRACE(c.method);
        TinyEngine tiny;
        tiny.frames(30);
        const double first = tiny.engine.time();
        c.call();
        tiny.frames(30);
        const double second = tiny.engine.time();
        c.call();

        const std::vector<eng::Event> events = tiny.engine.events().take();
        ASSERT_EQ(events.size(), 2u) << "a host event per call and nothing else";
        for (const eng::Event& e : events) {
            EXPECT_EQ(e.kind, "host");
            EXPECT_EQ(e.method, c.method);
        }
        EXPECT_EQ(events[0].t, first);
        EXPECT_EQ(events[1].t, second);
    }
}

}  // namespace
