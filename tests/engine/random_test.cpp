// The game's one seeded generator: inclusive ranges, the same numbers for the same seed on
// every standard library, and values a test queues for the next draws.
#include <climits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "fake_assets.h"

namespace {

TEST(Random, SameSeedSameSequenceOnEveryStandardLibrary) {
    eng::Random r;
    // The first output of the standard 32-bit Mersenne twister for its default seed, fixed by
    // the language itself; a range is taken by plain modulo of it.
    r.seed(5489);
    EXPECT_EQ(r.randomU32(), 3499211612u);
    r.seed(5489);
    EXPECT_EQ(r.randomInt(0, 9), 2);
    r.seed(5489);
    EXPECT_EQ(r.randomInt(1, 6), static_cast<int>(1 + 3499211612u % 6));

    auto draw = [](std::uint32_t seed) {
        eng::Random g;
        g.seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 16; ++i) out.push_back(g.randomInt(0, 1000));
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(Random, RangeIsInclusiveOnBothEnds) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{1, 3}, Case{0, 1}, Case{-2, 2}, Case{5, 5}}) {
        eng::Random r;
        r.seed(11);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int v = r.randomInt(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
    }
}

TEST(Random, WidestRangeDoesNotOverflow) {
    eng::Random r;
    r.seed(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        const int v = r.randomInt(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, QueuedValuesComeFirstForBothKindsThenTheSequenceGoesOn) {
    eng::Random fresh;
    fresh.seed(99);
    const std::uint32_t first = fresh.randomU32();

    eng::Random r;
    r.seed(99);
    r.queue(4);
    r.queue(0xFFFFFFFFll);
    r.queue(-7);
    EXPECT_EQ(r.queued(), 3u);
    EXPECT_EQ(r.randomInt(1, 9), 4);
    EXPECT_EQ(r.randomU32(), 0xFFFFFFFFu);
    // A queued value is handed out as it stands, even outside the range asked for.
    EXPECT_EQ(r.randomInt(0, 3), -7);
    EXPECT_EQ(r.queued(), 0u);
    // Queued values drew nothing from the generator.
    EXPECT_EQ(r.randomU32(), first);
}

TEST(Random, EngineHelpersUseTheEnginesGenerator) {
    TinyEngine t;
    t.engine.random().seed(5489);
    EXPECT_EQ(eng::random_u32(), 3499211612u);
    t.engine.random().queue(3);
    t.engine.random().queue(17);
    EXPECT_EQ(eng::random_int(1, 5), 3);
    EXPECT_EQ(eng::random_u32(), 17u);
}

}  // namespace
