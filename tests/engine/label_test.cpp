// Labels take the size of their rendered text, in their font and size, and follow new text.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "fake_assets.h"

namespace {

// The fake font renders each character half as wide as the font size and as high as it.
TEST(Label, SizedByItsRenderedText) {
    TinyEngine t;
    struct Case {
        const char* text;
        float fontSize;
        eng::Size size;
    };
    for (const Case c : {Case{"7", 40, {20, 40}}, Case{"hello", 20, {50, 20}}, Case{"", 30, {0, 30}},
                         Case{"\xC3\xA9t\xC3\xA9", 10, {15, 10}}}) {
        auto l = eng::Label::create(c.text, "arial.ttf", c.fontSize);
        EXPECT_EQ(l->contentSize(), c.size) << c.text;
        EXPECT_EQ(l->text(), c.text);
        EXPECT_EQ(l->font(), "arial.ttf");
        EXPECT_EQ(l->fontSize(), c.fontSize);
    }
}

TEST(Label, NewTextResizesTheBoxAboutItsAnchor) {
    TinyEngine t;
    auto l = eng::Label::create("10", "arial.ttf", 40);
    l->setPosition(100, 100);
    EXPECT_EQ(l->boundingBox(), (eng::Rect{80, 80, 120, 120}));
    l->setText("1000");
    EXPECT_EQ(l->boundingBox(), (eng::Rect{60, 80, 140, 120}));
}

TEST(Label, KeepsItsColour) {
    TinyEngine t;
    auto l = eng::Label::create("a", "arial.ttf", 20);
    EXPECT_EQ(l->color(), (eng::Color{255, 255, 255, 255}));
    l->setColor({200, 30, 40, 255});
    EXPECT_EQ(l->color(), (eng::Color{200, 30, 40, 255}));
}

}  // namespace
