// Sprites take the pixel size of their image, by file name, and change with a new image.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

TEST(Sprite, SizedByItsImage) {
    TinyEngine t;
    struct Case {
        const char* file;
        eng::Size size;
    };
    for (const Case c : {Case{"ball.png", {40, 30}}, Case{"wide.png", {200, 100}}, Case{"square.png", {100, 100}}}) {
        auto s = eng::Sprite::create(c.file);
        EXPECT_EQ(s->contentSize(), c.size) << c.file;
        EXPECT_EQ(s->file(), c.file);
        EXPECT_FALSE(s->isPlaceholder());
        EXPECT_EQ(s->kind(), eng::NodeKind::Sprite);
    }
    EXPECT_TRUE(t.engine.events().all().empty());
}

TEST(Sprite, SetImageByFileNameResizesItsBox) {
    TinyEngine t;
    auto s = eng::Sprite::create("ball.png");
    s->setPosition(500, 400);
    s->setScale(0.5f);
    s->setTexture("wide.png");
    EXPECT_EQ(s->file(), "wide.png");
    EXPECT_EQ(s->contentSize(), (eng::Size{200, 100}));
    EXPECT_EQ(s->boundingBox(), (eng::Rect{450, 375, 550, 425}));
    // Coming back from a missing image to a real one drops the placeholder.
    s->setTexture("nowhere.png");
    EXPECT_TRUE(s->isPlaceholder());
    s->setTexture("square.png");
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->contentSize(), (eng::Size{100, 100}));
}

TEST(Sprite, WithoutAFileItHasNoSizeAndNoFault) {
    TinyEngine t;
    auto s = eng::Sprite::create();
    EXPECT_EQ(s->contentSize(), (eng::Size{}));
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_TRUE(t.engine.events().all().empty());
    s->setTexture("ball.png");
    EXPECT_EQ(s->contentSize(), (eng::Size{40, 30}));
}

}  // namespace
