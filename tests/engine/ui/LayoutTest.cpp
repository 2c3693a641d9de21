// Anchors, pivots and size deltas under both canvas-scaler modes, against rectangles worked out
// by hand (screen pixels, origin bottom-left).
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRaycaster.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

struct LayoutCase {
    const char* name;
    int screenW, screenH;
    float match;
    float scale;
    Rect corner, stretched, child;
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Canvas units: the corner box is 100 x 50 with its upper-right corner 20 from the right and 30
// from the top; the stretched box keeps 10/20 from the lower-left and 30/40 from the upper-right;
// the child is 200 x 60, centred at the bottom of the stretched box, 5 up.
TEST_P(LayoutTest, AnchorsPivotsAndSizesGiveTheWorkedRectangles) {
    const LayoutCase& c = GetParam();
    Screen::SetSize(c.screenW, c.screenH);
    Canvas* canvas = MakeCanvas(c.match);
    RectTransform* corner = MakeRect("Corner", canvas, {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
    RectTransform* stretched = MakeRect("Stretched", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    RectTransform* child = MakeRect("Child", stretched, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 5}, {200, 60});

    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    ExpectRect(corner->GetWorldRect(), c.corner, "corner");
    ExpectRect(stretched->GetWorldRect(), c.stretched, "stretched");
    ExpectRect(child->GetWorldRect(), c.child, "child");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        // Reference size: one pixel per unit in both modes.
        LayoutCase{"Reference_MatchWidth",
                   720,
                   1280,
                   0.f,
                   1.f,
                   {600, 1200, 100, 50},
                   {10, 20, 680, 1220},
                   {250, 25, 200, 60}},
        LayoutCase{"Reference_MatchHeight",
                   720,
                   1280,
                   1.f,
                   1.f,
                   {600, 1200, 100, 50},
                   {10, 20, 680, 1220},
                   {250, 25, 200, 60}},
        // 1080 x 2400 matching width: 1.5 px per unit, the canvas is 720 x 1600 units.
        LayoutCase{"Tall_MatchWidth",
                   1080,
                   2400,
                   0.f,
                   1.5f,
                   {900, 2280, 150, 75},
                   {15, 30, 1020, 2310},
                   {375, 37.5f, 300, 90}},
        // 1080 x 2400 matching height: 1.875 px per unit, the canvas is 576 x 1280 units.
        LayoutCase{"Tall_MatchHeight",
                   1080,
                   2400,
                   1.f,
                   1.875f,
                   {855, 2250, 187.5f, 93.75f},
                   {18.75f, 37.5f, 1005, 2287.5f},
                   {333.75f, 46.875f, 375, 112.5f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

using LayoutBehaviourTest = UiTest;

TEST_F(LayoutBehaviourTest, ScreenResizeRelaysOutWithoutBeingAsked) {
    Canvas* canvas = MakeCanvas(0.f);
    RectTransform* bar = MakeRect("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    ExpectRect(bar->GetWorldRect(), {0, 1180, 720, 100}, "reference");
    Screen::SetSize(1440, 2560);
    ExpectRect(bar->GetWorldRect(), {0, 2360, 1440, 200}, "doubled");
}

TEST_F(LayoutBehaviourTest, AFrameThatDrawsNothingStillLaysOutTheInterface) {
    // Headless runs gather nothing to draw; what game code reads of the interface (its
    // transforms) must still be laid out by the end of each frame, as when drawing.
    RenderSystem::Get().InitNull(/*gathersPasses=*/false);
    Canvas* canvas = MakeCanvas(0.f);
    RectTransform* bar = MakeRect("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 100});
    Frames(1);
    EXPECT_TRUE(static_cast<NullRenderer*>(RenderSystem::Get().renderer())->lastUI().empty());
    const Vec3 p = bar->transform()->position();
    EXPECT_NEAR(p.x, 360.f, 1e-3f);
    EXPECT_NEAR(p.y, 1260.f, 1e-3f);
    RenderSystem::Get().Shutdown();
}

TEST_F(LayoutBehaviourTest, TransformScaleAndRotationTurnTheRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    box->transform()->SetLocalScale({2, 2, 1});
    box->transform()->SetLocalEulerAngles({0, 0, 90});
    // 200 x 100 after scaling, standing up after the quarter turn, around the screen's centre.
    ExpectRect(box->GetWorldRect(), {310, 540, 100, 200}, "turned");
    // The local rectangle is unchanged by either.
    ExpectRect(box->rect(), {-50, -25, 100, 50}, "local");
    // Unturned but mirrored: the bounds still run from the lower-left corner.
    box->transform()->SetLocalEulerAngles({0, 0, 0});
    box->transform()->SetLocalScale({-2, 0.5f, 1});
    ExpectRect(box->GetWorldRect(), {260, 627.5f, 200, 25}, "mirrored");
}

TEST_F(LayoutBehaviourTest, MovingTheTransformByHandMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    box->EnsureLayout();
    // A tween would write the world position like this.
    box->transform()->SetPosition({300, 400, 0});
    EXPECT_EQ(box->anchoredPosition(), Vec2(300, 400));
    ExpectRect(box->GetWorldRect(), {275, 375, 50, 50}, "moved");
    // A later layout change keeps the move.
    box->SetSizeDelta({20, 20});
    ExpectRect(box->GetWorldRect(), {290, 390, 20, 20}, "resized");
}

TEST_F(LayoutBehaviourTest, ParentSizeChangesReachStretchedChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    ExpectRect(fill->GetWorldRect(), {10, 10, 380, 280}, "before");
    panel->SetSizeDelta({200, 100});
    ExpectRect(fill->GetWorldRect(), {10, 10, 180, 80}, "after");
}

TEST_F(LayoutBehaviourTest, ReparentingLaysOutInTheNewParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("Left", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    RectTransform* right = MakeRect("Right", canvas, {0, 0}, {0, 0}, {0, 0}, {500, 0}, {200, 200});
    RectTransform* item = MakeRect("Item", left, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    ExpectRect(item->GetWorldRect(), {90, 90, 10, 10}, "in left");
    item->transform()->SetParent(right->transform(), false);
    ExpectRect(item->GetWorldRect(), {690, 190, 10, 10}, "in right");
}

TEST_F(LayoutBehaviourTest, NothingIsRewrittenWhileNothingChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    RectTransform* icon =
        MakeRect("Icon", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {64, 64});
    icon->gameObject()->AddComponent<Image>();
    Frames(2);
    Canvas::ForceUpdateCanvases();
    const auto panelVersion = panel->transform()->version();
    const auto iconVersion = icon->transform()->version();
    const auto rectVersion = icon->rectVersion();
    Frames(5);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(panel->transform()->version(), panelVersion);
    EXPECT_EQ(icon->transform()->version(), iconVersion);
    EXPECT_EQ(icon->rectVersion(), rectVersion);
}

TEST_F(LayoutBehaviourTest, OffsetsAndSizeWithCurrentAnchorsRoundTrip) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas, {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {0, 0}, {0, 80});
    box->SetSizeWithCurrentAnchors(0, 500);
    // The anchors span 360 units; 500 wide means a size delta of 140.
    EXPECT_FLOAT_EQ(box->sizeDelta().x, 140.f);
    EXPECT_FLOAT_EQ(box->rect().width, 500.f);
    box->SetOffsetMin({-10, -90});
    box->SetOffsetMax({10, 10});
    ExpectRect(box->GetWorldRect(), {170, 550, 380, 100}, "offsets");
    EXPECT_EQ(box->offsetMin(), Vec2(-10, -90));
    EXPECT_EQ(box->offsetMax(), Vec2(10, 10));
}

TEST_F(LayoutBehaviourTest, NativeSizeComesFromTheSprite) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Icon", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Create(nullptr, {0, 0, 96, 48});
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    EXPECT_EQ(rt->rect().size(), Vec2(96, 48));
}

// Headless frames lay out every root canvas, and a held finger tests the graphics every frame;
// both walk a canvas' tree only when something in it (or above it) changed since the last walk.
TEST_F(LayoutBehaviourTest, ACanvasIsWalkedAgainOnlyAfterSomethingInItChanged) {
    struct Change {
        const char* name;
        void (*apply)(Canvas& canvas, RectTransform& box, RectTransform& leaf);
        bool walks;
        Vec3 leafWorld;  // where the leaf's pivot is after the change has been laid out
    };
    // The box sits with its lower-left corner at (100, 200) and is 200 x 100; the leaf is
    // centred in it, 20 x 20 (its pivot at (200, 250)).
    const Change changes[] = {
        {"nothing", [](Canvas&, RectTransform&, RectTransform&) {}, false, {200, 250, 0}},
        {"anchored position of the box",
         [](Canvas&, RectTransform& box, RectTransform&) {
             box.SetAnchoredPosition({150, 200});
         },
         true,
         {250, 250, 0}},
        {"size of the box",
         [](Canvas&, RectTransform& box, RectTransform&) {
             box.SetSizeDelta({300, 100});
         },
         true,
         {250, 250, 0}},
        {"the leaf moved by hand",
         [](Canvas&, RectTransform&, RectTransform& leaf) {
             leaf.transform()->SetLocalPosition({10, 0, 0});
         },
         true,
         {110, 200, 0}},
        {"the leaf re-parented onto the canvas",
         [](Canvas& canvas, RectTransform&, RectTransform& leaf) {
             leaf.transform()->SetParent(canvas.transform(), false);
         },
         true,
         {360, 640, 0}},
        {"the box deactivated and back",
         [](Canvas&, RectTransform& box, RectTransform&) {
             box.gameObject()->SetActive(false);
             box.gameObject()->SetActive(true);
         },
         true,
         {200, 250, 0}},
    };
    RenderSystem::Get().InitNull(/*gathersPasses=*/false);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Canvas* canvas = MakeCanvas(0.f);
        RectTransform* box = MakeRect("Box", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100});
        RectTransform* leaf =
            MakeRect("Leaf", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        Frames(2);
        const std::uint64_t before = canvas->treeWalks();
        Frames(3);
        EXPECT_EQ(canvas->treeWalks(), before) << "a still canvas is not walked";

        change.apply(*canvas, *box, *leaf);
        Frames(1);
        EXPECT_EQ(canvas->treeWalks() > before, change.walks);
        const Vec3 p = leaf->transform()->position();
        EXPECT_NEAR(p.x, change.leafWorld.x, 1e-3f);
        EXPECT_NEAR(p.y, change.leafWorld.y, 1e-3f);
        // And it settles: the walk after a change is the last one until the next change.
        Frames(1);
        const std::uint64_t settled = canvas->treeWalks();
        Frames(3);
        EXPECT_EQ(canvas->treeWalks(), settled);
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
    RenderSystem::Get().Shutdown();
}

// A canvas checks only the branches a change is on, whether a transform moved or a layout value
// of one element changed, and what changed is laid out as in a whole walk; an element turned
// active or inactive (which a layout group above may read) makes the walk whole.
TEST_F(LayoutBehaviourTest, AChangeChecksOnlyTheBranchesItIsOn) {
    struct Change {
        const char* name;
        void (*apply)(RectTransform* boxes[2], RectTransform* leaves[2][3]);
        std::uint32_t checks;  // elements checked by the walk that follows
        Vec3 movedLeafWorld;   // where the first box's first leaf ends up
    };
    // Box 0 has its lower-left corner at (100, 200), box 1 at (400, 200), both 200 x 100; each
    // holds three 20 x 20 leaves centred in it (box 0's at (200, 250)).
    const Change changes[] = {
        {"a leaf moved by hand: the canvas, its box and the leaf",
         [](RectTransform* [2], RectTransform* leaves[2][3]) {
             leaves[0][0]->transform()->SetLocalPosition({10, 0, 0});
         },
         3,
         {110, 200, 0}},
        {"a box moved by hand: the canvas, the box and all its leaves",
         [](RectTransform* boxes[2], RectTransform* [2][3]) {
             boxes[0]->transform()->SetLocalPosition({50, 0, 0});  // from the canvas' centre (360, 640)
         },
         5,
         {510, 690, 0}},
        {"a box scaled by hand (a pulse): the same",
         [](RectTransform* boxes[2], RectTransform* [2][3]) {
             boxes[0]->transform()->SetLocalScale(Vec3(1.1f));  // about its lower-left corner
         },
         5,
         {210, 255, 0}},
        {"a leaf given a new place: the canvas, its box and the leaf",
         [](RectTransform* [2], RectTransform* leaves[2][3]) {
             leaves[0][0]->SetAnchoredPosition({10, -5});
         },
         3,
         {210, 245, 0}},
        {"a box resized: the canvas, the box and all its leaves, which follow its centre",
         [](RectTransform* boxes[2], RectTransform* [2][3]) {
             boxes[0]->SetSizeDelta({300, 100});
         },
         5,
         {250, 250, 0}},
        {"the other box's anchors: the canvas, that box and its leaves",
         [](RectTransform* boxes[2], RectTransform* [2][3]) {
             boxes[1]->SetAnchors({0.1f, 0.f}, {0.1f, 0.f});
         },
         5,
         {200, 250, 0}},
        {"a value set to what it was: nothing",
         [](RectTransform* boxes[2], RectTransform* [2][3]) {
             boxes[1]->SetSizeDelta(boxes[1]->sizeDelta());
             boxes[1]->SetAnchoredPosition(boxes[1]->anchoredPosition());
         },
         0,
         {200, 250, 0}},
        {"a leaf turned inactive: every active element",
         [](RectTransform* [2], RectTransform* leaves[2][3]) {
             leaves[1][2]->gameObject()->SetActive(false);
         },
         8,
         {200, 250, 0}},
    };
    RenderSystem::Get().InitNull(/*gathersPasses=*/false);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Canvas* canvas = MakeCanvas(0.f);
        RectTransform* boxes[2];
        RectTransform* leaves[2][3];
        for (int b = 0; b < 2; ++b) {
            boxes[b] = MakeRect("Box", canvas, {0, 0}, {0, 0}, {0, 0}, {100.f + 300.f * b, 200}, {200, 100});
            for (int l = 0; l < 3; ++l)
                leaves[b][l] =
                    MakeRect("Leaf", boxes[b], {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
        }
        Frames(3);
        const std::uint64_t walks = canvas->treeWalks();
        change.apply(boxes, leaves);
        Frames(1);
        EXPECT_EQ(canvas->treeWalks() > walks, change.checks > 0);
        if (change.checks > 0) {
            EXPECT_EQ(canvas->lastLayoutChecks(), change.checks);
        }
        const Vec3 p = leaves[0][0]->transform()->position();
        EXPECT_NEAR(p.x, change.movedLeafWorld.x, 1e-3f);
        EXPECT_NEAR(p.y, change.movedLeafWorld.y, 1e-3f);
        Object::Destroy(canvas->gameObject());
        Frames(1);
    }
    RenderSystem::Get().Shutdown();
}

TEST_F(LayoutBehaviourTest, PointerTestsSeeAGraphicEnabledOrMovedSinceTheLastTest) {
    Canvas* canvas = MakeCanvas(0.f);
    Image* image = MakeImage("Button", canvas, {100, 100}, {50, 50});
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), image->gameObject());
    const std::uint64_t walks = canvas->treeWalks();
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), image->gameObject());
    EXPECT_EQ(canvas->treeWalks(), walks) << "a second test on a still canvas reuses the list";

    image->SetEnabled(false);
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), nullptr);
    image->SetEnabled(true);
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), image->gameObject());

    image->rectTransform()->SetAnchoredPosition({300, 300});
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), nullptr);
    EXPECT_EQ(UiRaycaster::Raycast({300, 300}).gameObject.Get(), image->gameObject());

    // A graphic added to a still canvas is found at once, and one destroyed is gone.
    Image* second = MakeImage("Second", canvas, {500, 500}, {50, 50});
    EXPECT_EQ(UiRaycaster::Raycast({500, 500}).gameObject.Get(), second->gameObject());
    Object::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(UiRaycaster::Raycast({500, 500}).gameObject.Get(), nullptr);
}

// A held finger tests every frame while a handle moves under it: the list of what may be hit
// stands while only transforms move (hits are tested where the graphics are now), and is made
// again when the order changes or, below a mask, when anything moves.
TEST_F(LayoutBehaviourTest, PointerTestsKeepTheirListWhileOnlyTransformsMove) {
    Canvas* canvas = MakeCanvas(0.f);
    Image* back = MakeImage("Back", canvas, {100, 100}, {50, 50});
    Image* handle = MakeImage("Handle", canvas, {100, 100}, {50, 50});
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), handle->gameObject());
    std::uint64_t walks = canvas->treeWalks();

    handle->transform()->SetLocalPosition(handle->transform()->localPosition() + Vec3(200, 0, 0));
    EXPECT_EQ(UiRaycaster::Raycast({300, 100}).gameObject.Get(), handle->gameObject());
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), back->gameObject());
    EXPECT_EQ(canvas->treeWalks(), walks) << "a move keeps the list";

    // The order changed: the back is on top now.
    handle->transform()->SetLocalPosition(handle->transform()->localPosition() - Vec3(200, 0, 0));
    handle->transform()->SetAsFirstSibling();
    EXPECT_EQ(UiRaycaster::Raycast({100, 100}).gameObject.Get(), back->gameObject());
    EXPECT_GT(canvas->treeWalks(), walks);

    // Below a mask, what is listed depends on where things are: a move walks again.
    RectTransform* window = MakeRect("Window", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100});
    window->gameObject()->AddComponent<RectMask2D>();
    Image* inside = MakeImage("Inside", window, {50, 50}, {20, 20});
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(UiRaycaster::Raycast({450, 450}).gameObject.Get(), inside->gameObject());
    walks = canvas->treeWalks();
    inside->transform()->SetLocalPosition(inside->transform()->localPosition() + Vec3(10, 0, 0));
    EXPECT_EQ(UiRaycaster::Raycast({460, 450}).gameObject.Get(), inside->gameObject());
    EXPECT_GT(canvas->treeWalks(), walks);
}

}  // namespace
}  // namespace engine::ui::test
