// The dot-drawing node: solid dots of a radius and colour, kept until cleared all at once.
#include <gtest/gtest.h>

#include "engine/dots.h"
#include "fake_assets.h"

namespace {

TEST(DotNode, KeepsEveryDotUntilClearedAllAtOnce) {
    TinyEngine t;
    auto d = eng::DotNode::create();
    const eng::Color red{255, 0, 0, 255}, blue{0, 0, 255, 128};
    d->drawDot({10, 20}, 8, red);
    d->drawDot({10, 20}, 8, red);  // the same place twice is two dots
    d->drawDot({-5, 300}, 2.5f, blue);
    ASSERT_EQ(d->dots().size(), 3u);
    EXPECT_EQ(d->dots()[2].center, (eng::Vec2{-5, 300}));
    EXPECT_EQ(d->dots()[2].radius, 2.5f);
    EXPECT_EQ(d->dots()[2].color, blue);
    EXPECT_EQ(d->dots()[0].color, red);

    // Taken after three dots, so the later check shows that clearing empties the list without
    // starting the generation over.
    const auto generation = d->generation();
    d->clear();
    EXPECT_TRUE(d->dots().empty());
    EXPECT_GT(d->generation(), generation);
    EXPECT_EQ(d->clearCount(), 1u);
    d->drawDot({1, 1}, 3, red);
    EXPECT_EQ(d->dots().size(), 1u);
    // Drawing after the clear leaves this count at 1: it follows clears, while the generation
    // moves with new dots too.
    EXPECT_EQ(d->clearCount(), 1u);
}

TEST(DotNode, EveryChangeMovesTheGeneration) {
    TinyEngine t;
    auto d = eng::DotNode::create();
    std::uint64_t last = d->generation();
    for (int i = 0; i < 5; ++i) {
        // Steps 0 to 2 each add a dot, so the clear at 3 has three to drop, and step 4 draws into
        // an emptied list.
        if (i == 3) d->clear();
        else d->drawDot({static_cast<float>(i), 0}, 1, {});
        EXPECT_GT(d->generation(), last) << "change " << i;
        // Moved up each round, so a change is compared with the one just before it.
        last = d->generation();
    }
}

}  // namespace
