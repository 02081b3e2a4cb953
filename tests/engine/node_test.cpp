// Nodes: transforms, boxes through them, touches converted into a layer's coordinates, z-order
// with arrival order for ties, the walk in drawing order, and removal at the end of the frame.
#include <gtest/gtest.h>

#include "engine/drawing.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "fake_assets.h"

namespace {

void expectBox(const eng::Rect& got, const eng::Rect& want, const std::string& what) {
    constexpr float kEps = 1e-3f;
    EXPECT_NEAR(got.minX, want.minX, kEps) << what;
    EXPECT_NEAR(got.minY, want.minY, kEps) << what;
    EXPECT_NEAR(got.maxX, want.maxX, kEps) << what;
    EXPECT_NEAR(got.maxY, want.maxY, kEps) << what;
}

TEST(Node, BoundingBoxFollowsPositionScaleRotationAndAnchor) {
    TinyEngine t;
    struct Case {
        const char* what;
        float sx, sy, rotation;
        eng::Vec2 anchor;
        eng::Rect box;
    };
    // ball.png is 40 x 30, placed at (100, 200).
    const Case cases[] = {
        {"plain", 1, 1, 0, {0.5f, 0.5f}, {80, 185, 120, 215}},
        {"uniform scale", 2, 2, 0, {0.5f, 0.5f}, {60, 170, 140, 230}},
        {"per-axis scale", 2, 0.5f, 0, {0.5f, 0.5f}, {60, 192.5f, 140, 207.5f}},
        {"negative scale mirrors in place", -1, 1, 0, {0.5f, 0.5f}, {80, 185, 120, 215}},
        {"quarter turn", 1, 1, 90, {0.5f, 0.5f}, {85, 180, 115, 220}},
        {"eighth turn",
         1,
         1,
         45,
         {0.5f, 0.5f},
         {100 - 35 * 0.70710678f, 200 - 35 * 0.70710678f, 100 + 35 * 0.70710678f, 200 + 35 * 0.70710678f}},
        {"scaled then turned", 2, 1, 90, {0.5f, 0.5f}, {85, 160, 115, 240}},
        {"zero scale is the position", 0, 0, 0, {0.5f, 0.5f}, {100, 200, 100, 200}},
        {"zero x scale is a vertical line", 0, 1, 0, {0.5f, 0.5f}, {100, 185, 100, 215}},
        {"bottom-left anchor", 1, 1, 0, {0, 0}, {100, 200, 140, 230}},
        {"top-right anchor", 1, 1, 0, {1, 1}, {60, 170, 100, 200}},
    };
    for (const Case& c : cases) {
        auto s = eng::Sprite::create("ball.png");
        s->setPosition(100, 200);
        s->setScale(c.sx, c.sy);
        s->setRotation(c.rotation);
        s->setAnchor(c.anchor);
        expectBox(s->boundingBox(), c.box, c.what);
    }
}

TEST(Node, RotationIsClockwiseOnScreen) {
    TinyEngine t;
    auto s = eng::Sprite::create("ball.png");
    s->setPosition(100, 200);
    s->setRotation(90);
    // The middle of the right edge, 20 units right of the anchor, turns to 20 units below it.
    const eng::Vec2 p = s->convertToWorldSpace({40, 15});
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 180, 1e-3);
}

TEST(Node, ZeroScaleBoxContainsItsPositionOnly) {
    TinyEngine t;
    auto s = eng::Sprite::create("ball.png");
    s->setPosition(100, 200);
    s->setScale(0);
    EXPECT_TRUE(s->boundingBox().contains({100, 200}));
    EXPECT_FALSE(s->boundingBox().contains({101, 200}));
    // Converting into a flat node must not produce NaN, whatever it maps to.
    const eng::Vec2 local = s->convertToNodeSpace({300, 300});
    EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y));
}

TEST(Node, InvisibleNodeKeepsItsBox) {
    TinyEngine t;
    auto s = eng::Sprite::create("ball.png");
    s->setPosition(100, 200);
    const eng::Rect before = s->boundingBox();
    s->setVisible(false);
    EXPECT_EQ(s->boundingBox(), before);
}

TEST(Node, LayerAndSceneCoverTheWindowAndKeepTheirCorner) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    auto scene = sceneWithLayer(layer);
    EXPECT_EQ(layer->contentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(scene->contentSize(), (eng::Size{1024, 768}));
    EXPECT_EQ(layer->boundingBox(), (eng::Rect{0, 0, 1024, 768}));
    // A layer squeezed in x scales about the window centre.
    layer->setScaleX(0.9f);
    expectBox(layer->boundingBox(), {51.2f, 0, 972.8f, 768}, "squeezed layer");
}

// Two screens squeeze their layer to 0.9 of its width about the window centre; a child's box is
// in the layer's coordinates, and a touch converted into the layer lands inside it.
TEST(Node, ChildOfSqueezedLayerIsHitByTouchesConvertedIntoTheLayer) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    auto scene = sceneWithLayer(layer);
    layer->setScaleX(0.9f);
    auto* ball = layer->addChild(eng::Sprite::create("ball.png"));
    ball->setPosition(100, 100);

    expectBox(ball->boundingBox(), {80, 85, 120, 115}, "box in the layer");
    const eng::Rect world = ball->worldBox();
    expectBox(world, {512 + 0.9f * (80 - 512), 85, 512 + 0.9f * (120 - 512), 115}, "box on the window");

    struct Case {
        eng::Vec2 window;
        bool hits;
    };
    const Case cases[] = {
        {world.center(), true},
        {{world.minX, world.minY}, true},  // the corner of the box on screen
        {{world.maxX, world.maxY}, true},
        {{world.minX - 0.5f, 100}, false},
        {{100, 100}, false},  // the unsqueezed position is outside the squeezed ball
    };
    for (const Case& c : cases) {
        const eng::Vec2 local = layer->convertToNodeSpace(c.window);
        const eng::Rect box = ball->boundingBox();
        // Inclusive edges, allowing for the float error of the inverse.
        const bool hit = local.x >= box.minX - 1e-3f && local.x <= box.maxX + 1e-3f && local.y >= box.minY &&
                         local.y <= box.maxY;
        EXPECT_EQ(hit, c.hits) << c.window.x << ", " << c.window.y;
    }
    const eng::Vec2 centre = layer->convertToNodeSpace({512, 384});
    EXPECT_NEAR(centre.x, 512, 1e-3);
    EXPECT_NEAR(centre.y, 384, 1e-3);
}

TEST(Node, NestedBoxesUseTheParentsCoordinatesAndWorldBoxUsesAll) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    auto scene = sceneWithLayer(layer);
    auto* board = layer->addChild(eng::Sprite::create("square.png"));  // 100 x 100
    board->setPosition(300, 300);
    board->setScale(2);
    auto* ball = board->addChild(eng::Sprite::create("ball.png"));
    ball->setPosition(50, 50);  // the board's centre, in its own coordinates
    expectBox(ball->boundingBox(), {30, 35, 70, 65}, "in the board");
    expectBox(ball->worldBox(), {260, 270, 340, 330}, "on the window");
}

TEST(Node, ChildrenDrawByZOrderThenArrival) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    auto scene = sceneWithLayer(layer);
    struct Add {
        int tag, z;
    };
    for (const Add a : {Add{1, 0}, Add{2, 5}, Add{3, -1}, Add{4, 0}, Add{5, 5}, Add{6, -1}}) {
        auto s = eng::Sprite::create("ball.png");
        s->setTag(a.tag);
        layer->addChild(std::move(s), a.z);
    }
    auto order = [&] {
        std::vector<int> tags;
        for (const eng::Node* n : layer->sortedChildren()) tags.push_back(n->tag());
        return tags;
    };
    EXPECT_EQ(order(), (std::vector<int>{3, 6, 1, 4, 2, 5}));

    // A node given another z-order goes after the siblings already at that z-order.
    layer->children()[0]->setLocalZOrder(5);  // tag 1
    EXPECT_EQ(order(), (std::vector<int>{3, 6, 4, 2, 5, 1}));
    layer->children()[4]->setLocalZOrder(0);  // tag 5
    EXPECT_EQ(order(), (std::vector<int>{3, 6, 4, 5, 2, 1}));
    // Setting the same z-order again moves nothing.
    layer->children()[1]->setLocalZOrder(5);  // tag 2
    EXPECT_EQ(order(), (std::vector<int>{3, 6, 4, 5, 2, 1}));
}

TEST(Node, TheWalkInDrawingOrderGoesBelowZeroThenTheNodeThenTheRest) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    auto scene = sceneWithLayer(layer);
    layer->setTag(100);
    const auto add = [](eng::Node* parent, int tag, int z, eng::Vec2 at) {
        auto s = eng::Sprite::create("ball.png");
        s->setTag(tag);
        s->setPosition(at);
        s->setRotation(static_cast<float>(tag));
        s->setScale(1 + static_cast<float>(tag) / 100, 1);
        return parent->addChild(std::move(s), z);
    };
    eng::Node* a = add(layer, 1, 0, {300, 200});
    add(a, 11, -1, {5, 7});
    eng::Node* hidden = add(a, 12, 0, {-4, 9});
    add(hidden, 121, 0, {3, 3});
    add(layer, 2, -2, {10, 20});
    eng::Node* leaving = add(layer, 3, 0, {50, 60});
    add(leaving, 31, -1, {1, 2});
    add(layer, 4, -2, {30, 40});  // the same z-order as tag 2, added later
    eng::Node* e = add(layer, 5, 1, {500, 100});
    add(e, 51, 1, {8, -8});
    add(e, 52, -1, {-8, 8});
    hidden->setVisible(false);
    leaving->removeFromParent();

    struct Case {
        eng::Subtrees which;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {eng::Subtrees::All, {2, 4, 100, 11, 1, 12, 121, 31, 3, 52, 5, 51}},
        {eng::Subtrees::Shown, {2, 4, 100, 11, 1, 31, 3, 52, 5, 51}},
        {eng::Subtrees::Live, {2, 4, 100, 11, 1, 12, 121, 52, 5, 51}},
    };
    for (const Case& c : cases) {
        std::vector<int> tags;
        eng::forEachInDrawOrder(*layer, c.which, [&](eng::Node& n) { tags.push_back(n.tag()); });
        EXPECT_EQ(tags, c.tags) << static_cast<int>(c.which);
    }

    // With transforms: the same order, each node with its whole transform from the root's parent.
    std::vector<int> tags;
    const eng::Affine above = layer->parent()->nodeToWorldTransform();
    eng::forEachInDrawOrder(*static_cast<const eng::Node*>(layer), eng::Subtrees::Shown, above,
                            [&](const eng::Node& n, const eng::Affine& m) {
                                tags.push_back(n.tag());
                                const eng::Affine want = n.nodeToWorldTransform();
                                for (const eng::Vec2 p : {eng::Vec2{0, 0}, eng::Vec2{40, 30}}) {
                                    EXPECT_NEAR(m.apply(p).x, want.apply(p).x, 1e-3f) << n.tag();
                                    EXPECT_NEAR(m.apply(p).y, want.apply(p).y, 1e-3f) << n.tag();
                                }
                            });
    EXPECT_EQ(tags, cases[1].tags);

    // An invisible root hides everything below it.
    layer->setVisible(false);
    int shown = 0;
    eng::forEachInDrawOrder(*layer, eng::Subtrees::Shown, [&](const eng::Node&) { ++shown; });
    EXPECT_EQ(shown, 0);
}

TEST(Node, OpacityIsClampedToItsRange) {
    TinyEngine t;
    auto s = eng::Sprite::create("ball.png");
    for (const auto& [given, kept] : {std::pair{250, 250}, {0, 0}, {255, 255}, {-3, 0}, {300, 255}}) {
        s->setOpacity(given);
        EXPECT_EQ(s->opacity(), kept) << given;
    }
}

TEST(Node, IdsAreUniqueInCreationOrder) {
    TinyEngine t;
    auto a = eng::Sprite::create("ball.png");
    auto b = eng::Sprite::create("ball.png");
    auto c = std::make_unique<eng::Node>();
    EXPECT_LT(a->id(), b->id());
    EXPECT_LT(b->id(), c->id());
}

TEST(Node, ScreenNameIsTheNearestLayersClass) {
    TinyEngine t;
    TestLayer* menu = nullptr;
    auto scene = sceneWithLayer(menu, "Menu");
    auto* button = menu->addChild(eng::Sprite::create("ball.png"));
    auto* panel = menu->addChild(std::make_unique<TestLayer>("Panel"));
    auto* knob = panel->addChild(eng::Sprite::create("ball.png"));
    EXPECT_EQ(scene->name(), "Menu");
    EXPECT_EQ(scene->screenName(), "");
    EXPECT_EQ(button->screenName(), "Menu");
    EXPECT_EQ(panel->screenName(), "Panel");
    EXPECT_EQ(knob->screenName(), "Panel");
}

TEST(Node, RemovalWaitsForTheEndOfTheFrame) {
    TinyEngine t;
    TestLayer* layer = nullptr;
    t.engine.runWithScene(sceneWithLayer(layer));
    auto* keep = layer->addChild(eng::Sprite::create("ball.png"));
    auto* gone = layer->addChild(eng::Sprite::create("wide.png"));
    gone->addChild(eng::Sprite::create("ball.png"));
    int releasedChildren = 0;
    gone->addChild(std::make_unique<TestLayer>("marker", &releasedChildren));

    gone->removeFromParent();
    // Still there until the frame ends, so code holding the pointer may finish its work.
    EXPECT_TRUE(gone->removalPending());
    EXPECT_EQ(layer->children().size(), 2u);
    EXPECT_EQ(releasedChildren, 0);

    t.frames(1);
    ASSERT_EQ(layer->children().size(), 1u);
    EXPECT_EQ(layer->children()[0].get(), keep);
    EXPECT_EQ(releasedChildren, 1);  // the subtree went with it, once
    t.frames(1);
    EXPECT_EQ(releasedChildren, 1);
}

}  // namespace
