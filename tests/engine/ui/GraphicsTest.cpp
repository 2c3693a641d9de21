// Meshes of images (simple, sliced, filled, aspect), texts (markup, alignment, wrapping,
// truncation, best fit) and the draw list a canvas hands the renderer.
#include <cmath>

#include "engine/render/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Checks the geometry that images and texts generate and the draw list built from it. Most tests
// set up a single graphic, ask it for its mesh and measure the result by area, by bounds or by
// single vertices, in coordinates relative to the pivot. The last two go through the UI system
// instead and look at screen positions, batches, canvas order and fading. Text tests depend on an
// installed font, so they compare against its metrics with some slack rather than against fixed
// numbers.
float MeshArea(const UIMesh& mesh) {
    float area = 0.f;
    // Comparing i + 2 keeps an empty index list out of the loop, where size() - 2 would wrap
    // around, and ignores an incomplete last triangle.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.indices[i]].position,
                   b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes either winding count as
        // positive, but overlapping triangles are counted twice, so an exact area also shows that
        // a fill doesn't overlap itself.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Goes by vertices, not indices, so a vertex that no triangle uses would still widen the result.
// An empty mesh gives a default rectangle, which the Empty fill case expects to be all zeros.
Rect MeshBounds(const UIMesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // The limits start inverted so that the first vertex replaces both.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const UIVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Rect::MinMax(lo, hi);
}

using GraphicsTest = UiTest;

// One fill setting and its result. What the origin number means depends on the method: 1 is the
// right edge for a horizontal fill but the top for a vertical one.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    /// Expected bounds of the shown part in the 200 x 100 rectangle centred on its pivot.
    Rect bounds;
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, ShowsTheFractionFromItsOrigin) {
    const FillCase& c = GetParam();
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Fill", canvas, {360, 640}, {200, 100});
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UIMesh& mesh = image->UpdateMesh(1.f);
    // Every fill covers its fraction of the area: linear fills by construction, radial ones
    // because each quarter turn from an edge's middle sweeps a quarter of the rectangle.
    EXPECT_NEAR(MeshArea(mesh), c.amount * 200.f * 100.f, 0.5f);
    // Area alone can't tell the sides apart: a quarter from the left and a quarter from the right
    // both measure 5000, and only the bounds, starting at x -100 or at x 50, show which part is
    // drawn.
    const Rect b = MeshBounds(mesh);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
    EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
    EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
}

// VerticalTop keeps 30 of the 100 units of height, hence y 20..50. Three quarters of a turn
// already touches all four sides, so its bounds equal those of the full image and the area check
// is what separates the two.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(
        FillCase{"HorizontalLeft", FillMethod::Horizontal, 0, true, 0.25f, {-100, -50, 50, 100}},
        FillCase{"HorizontalRight", FillMethod::Horizontal, 1, true, 0.25f, {50, -50, 50, 100}},
        FillCase{"VerticalTop", FillMethod::Vertical, 1, true, 0.3f, {-100, 20, 200, 30}},
        // From the top, clockwise: the upper-right quarter.
        FillCase{"RadialTopQuarterClockwise", FillMethod::Radial360, 2, true, 0.25f, {0, 0, 100, 50}},
        // From the top, anticlockwise: the upper-left quarter.
        FillCase{"RadialTopQuarterAnticlockwise", FillMethod::Radial360, 2, false, 0.25f, {-100, 0, 100, 50}},
        // From the bottom, clockwise for half a turn: the left half.
        FillCase{"RadialBottomHalf", FillMethod::Radial360, 0, true, 0.5f, {-100, -50, 100, 100}},
        FillCase{"RadialThreeQuarters", FillMethod::Radial360, 1, true, 0.75f, {-100, -50, 200, 100}},
        FillCase{"Empty", FillMethod::Radial360, 0, true, 0.f, {0, 0, 0, 0}},
        FillCase{"Full", FillMethod::Radial360, 0, true, 1.f, {-100, -50, 200, 100}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(GraphicsTest, SlicedImagesKeepTheirCornersAndShrinkThemWhenSmall) {
    Canvas* canvas = MakeCanvas();
    auto texture = std::make_shared<Texture>(64, 64);
    Image* image = MakeImage("Panel", canvas, {360, 640}, {300, 200});
    // The empty rectangle stands for the whole 64 x 64 texture, which is why the 16-pixel border
    // ends at 16 / 64 = 0.25 in texture coordinates.
    image->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, Vec4(16, 16, 16, 16));
    image->type = ImageType::Sliced;
    const UIMesh& mesh = image->UpdateMesh(1.f);
    // Nine quads of two triangles each. This is an ASSERT because the vertices are indexed
    // directly below.
    ASSERT_EQ(mesh.indices.size(), 9u * 6u);
    // The lower-left corner quad is 16 x 16 units and samples the sprite's 16 border pixels.
    EXPECT_EQ(mesh.vertices[0].position, Vec2(-150, -100));
    EXPECT_EQ(mesh.vertices[2].position, Vec2(-134, -84));
    EXPECT_EQ(mesh.vertices[2].uv, Vec2(0.25f, 0.25f));

    image->rectTransform()->SetSizeDelta({20, 200});
    const UIMesh& small = image->UpdateMesh(1.f);
    // Too narrow for two 16-unit borders: both shrink to 10, and the empty middle column goes.
    EXPECT_EQ(small.indices.size(), 6u * 6u);
    EXPECT_EQ(MeshBounds(small).width, 20.f);
    // The left border runs from -10 to -10 + 10 = 0, where it meets the right one.
    EXPECT_EQ(small.vertices[2].position.x, 0.f);
}

// A square sprite in a 200 x 100 rectangle can be at most 100 x 100, which leaves 100 units of
// width to spare. The pivot divides them: at 0.5 half goes to each side, and at 0 the image sits
// against the left edge.
TEST_F(GraphicsTest, PreserveAspectFitsTheSpriteAtThePivot) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Icon", canvas, {360, 640}, {200, 100});
    image->sprite = Sprite::Create(nullptr, {0, 0, 50, 50});
    image->preserveAspect = true;
    EXPECT_EQ(MeshBounds(image->UpdateMesh(1.f)), Rect(-50, -50, 100, 100));
    image->rectTransform()->SetPivot({0, 0.5f});
    EXPECT_EQ(MeshBounds(image->UpdateMesh(1.f)), Rect(0, -50, 100, 100));
}

// The colours are counted in code points while the strings are UTF-8, so "é" takes two bytes but a
// single entry.
struct MarkupCase {
    const char* text;
    const char* plain;
    /// The colour index of each code point: -1 for none, else the list below.
    std::vector<int> colors;
};

TEST(RichTextTest, MarkupIsStrippedAndColoursFollowTheTags) {
    const std::vector<Color> palette{
        *Color::FromHex("#FF0000"), *Color::FromHex("#00FF0080"), {1, 0.65f, 0, 1}};
    // Closing an inner colour returns to the outer one, as x, y, z show with 0, 1, 0. An unclosed
    // tag colours everything to the end. Bold and size tags are removed without leaving a colour.
    // Rejected tags stay in the text and count as characters: 6 + 12 + 1 = 19 for the unknown
    // colour name.
    const std::vector<MarkupCase> cases{
        {"plain", "plain", {-1, -1, -1, -1, -1}},
        {"a<color=#FF0000>bc</color>d", "abcd", {-1, 0, 0, -1}},
        {"<color=#FF0000>x<color=#00FF0080>y</color>z</color>", "xyz", {0, 1, 0}},
        {"<color=orange>é</color>", "é", {2}},
        {"<b>bold</b> <size=20>big</size>", "bold big", {-1, -1, -1, -1, -1, -1, -1, -1}},
        // Not markup: kept as written.
        {"1 < 2 <color=nope>x", "1 < 2 <color=nope>x", std::vector<int>(19, -1)},
        {"</color>stray", "</color>stray", std::vector<int>(13, -1)},
        {"<color=#FF0000>unclosed", "unclosed", std::vector<int>(8, 0)},
    };
    for (const MarkupCase& c : cases) {
        const RichText r = RichText::Parse(c.text);
        EXPECT_EQ(r.plain, c.plain) << c.text;
        ASSERT_EQ(r.colors.size(), c.colors.size()) << c.text;
        for (size_t i = 0; i < c.colors.size(); ++i) {
            // No colour has to be an empty optional rather than some default, so that the text can
            // tell untagged characters from tagged ones.
            if (c.colors[i] < 0)
                EXPECT_FALSE(r.colors[i].has_value()) << c.text << " at " << i;
            else
                EXPECT_EQ(r.colors[i], palette[static_cast<size_t>(c.colors[i])]) << c.text << " at " << i;
        }
    }
}

class TextTest : public UiTest {
protected:
    // Skipping during set-up keeps the test body from running, so the tests can use the default
    // font without checking it.
    void SetUp() override {
        UiTest::SetUp();
        if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Makes its own canvas on every call. The centred pivot puts the mesh's origin in the middle
    // of the rectangle, and the size of 32 is the one the tests pass when they ask the font for
    // metrics.
    Text* MakeText(const std::string& s, Vec2 size, TextAnchor anchor) {
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {360, 640}, size);
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->text = s;
        text->fontSize = 32;
        text->alignment = anchor;
        return text;
    }
};

TEST_F(TextTest, NineWayAlignmentPlacesTheBlock) {
    // The rectangle spans x -200..200, y -100..100 around its pivot.
    Text* text = MakeText("Hello", {400, 200}, TextAnchor::UpperLeft);
    const float line = Font::Default()->LineHeight(32);

    Rect b = MeshBounds(text->UpdateMesh(1.f));
    // Glyphs don't start exactly at the edge of their line box, so the sides get a few units of
    // tolerance and the top only has to fall within the upper half of the first line.
    EXPECT_NEAR(b.x, -200.f, 4.f);
    EXPECT_LE(b.yMax(), 100.f);
    EXPECT_GT(b.yMax(), 100.f - line * 0.5f);

    text->alignment = TextAnchor::MiddleCenter;
    b = MeshBounds(text->UpdateMesh(1.f));
    EXPECT_NEAR(b.center().x, 0.f, 3.f);
    EXPECT_NEAR(b.center().y, 0.f, line * 0.25f);

    text->alignment = TextAnchor::LowerRight;
    b = MeshBounds(text->UpdateMesh(1.f));
    EXPECT_NEAR(b.xMax(), 200.f, 4.f);
    EXPECT_GE(b.y, -100.f);
    EXPECT_LT(b.y, -100.f + line * 0.5f);
}

TEST_F(TextTest, WrapsAtSpacesBreaksAtNewlinesAndTruncates) {
    Text* text = MakeText("one two three four five six", {150, 400}, TextAnchor::UpperLeft);
    text->UpdateMesh(1.f);
    // The exact count depends on the font's widths, so only a lower limit is checked.
    EXPECT_GE(text->lineCount(), 3);
    EXPECT_LE(MeshBounds(text->UpdateMesh(1.f)).width, 150.f + 1.f);

    // With wrapping off, the newlines alone make lines, so this count can be exact.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->text = "a\nb\nc";
    text->UpdateMesh(1.f);
    EXPECT_EQ(text->lineCount(), 3);

    // Two lines fit in 80 units of height; the third is dropped.
    text->rectTransform()->SetSizeDelta({150, 80});
    const Rect b = MeshBounds(text->UpdateMesh(1.f));
    EXPECT_GE(b.y, -40.f - 1.f);
    // The block hangs from the top, so the line that no longer gets dropped shows below the lower
    // edge at -40.
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_LT(MeshBounds(text->UpdateMesh(1.f)).y, -40.f);
}

// The height has to be right even when no mesh was ever built, so the cases come in pairs, with
// and without a draw beforehand. Each starts from a cleared scene and a new text, which keeps an
// earlier layout from supplying the answer.
TEST_F(TextTest, PreferredHeightWrapsToTheRectangleAndCountsLineSpacingBeforeTheFirstDraw) {
    Font* font = Font::Default().get();
    const float line = font->LineHeight(32);
    struct Case {
        const char* name;
        float lineSpacing;
        bool drawFirst;
    };
    for (const Case& c :
         {Case{"not drawn", 1.f, false}, Case{"drawn", 1.f, true},
          Case{"not drawn, double spacing", 2.f, false}, Case{"drawn, double spacing", 2.f, true}}) {
        SCOPED_TRACE(c.name);
        scene.Clear();
        // Three words that fit two to a line of 200 units: two lines.
        Text* text = MakeText("wide wide wide", {200, 400}, TextAnchor::UpperLeft);
        text->lineSpacing = c.lineSpacing;
        if (c.drawFirst) {
            text->UpdateMesh(1.f);
            EXPECT_EQ(text->lineCount(), 2);
        }
        const float height = text->preferredHeight();
        // Two lines: one step of the spaced line height, then the second line's full height.
        EXPECT_NEAR(height, line * c.lineSpacing + font->Ascent(32) + font->Descent(32), 0.5f);
        if (!c.drawFirst) {
            text->UpdateMesh(1.f);
            EXPECT_EQ(text->lineCount(), 2);
            EXPECT_FLOAT_EQ(text->preferredHeight(), height) << "the same before and after drawing";
        }
    }
}

// Starts from a font size of 32 and checks both directions. The long sentence has to go below it
// but not under the minimum of 8, and the short word has to grow past it, so the limit upwards is
// the best-fit maximum rather than the font size.
TEST_F(TextTest, BestFitShrinksLongTextIntoTheRectangle) {
    Text* text = MakeText("a rather long sentence that will not fit", {200, 60}, TextAnchor::MiddleCenter);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    text->UpdateMesh(1.f);
    EXPECT_LT(text->usedFontSize(), 32);
    EXPECT_GE(text->usedFontSize(), 8);
    const Rect b = MeshBounds(text->UpdateMesh(1.f));
    EXPECT_LE(b.height, 60.f + 1.f);
    text->text = "ok";
    text->UpdateMesh(1.f);
    EXPECT_GT(text->usedFontSize(), 32);
}

// Two glyphs with four vertices each, so index 4 is the first corner of "b". A tag replaces the
// text's colour instead of multiplying it, as blue times red would give black, but the text's
// alpha of 0.5 still applies.
TEST_F(TextTest, RichColoursReachTheVertices) {
    Text* text = MakeText("a<color=#FF0000>b</color>", {400, 100}, TextAnchor::UpperLeft);
    text->color = Color(0, 0, 1, 0.5f);
    const UIMesh& mesh = text->UpdateMesh(1.f);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(mesh.vertices[4].color, Color(1, 0, 0, 0.5f));
}

TEST_F(GraphicsTest, DrawListIsInScreenPixelsBatchedByTextureAndFaded) {
    Screen::SetSize(1440, 2560);
    Canvas* canvas = MakeCanvas();
    MakeImage("A", canvas, {100, 100}, {50, 50});
    Image* b = MakeImage("B", canvas, {200, 100}, {50, 50});
    b->color = Color(1, 0, 0, 1);
    RectTransform* groupRect = MakeRect("Faded", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    groupRect->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* c = MakeImage("C", groupRect, {300, 100}, {50, 50});
    // A texture of its own forces C into a second batch. A and B have no sprite and share the
    // white texture, so their two quads merge into one command of 12 indices.
    c->sprite = Sprite::Create(std::make_shared<Texture>(8, 8));
    MakeImage("Hidden", canvas, {400, 100}, {50, 50})->gameObject()->SetActive(false);

    const UIDrawList& list = UiSystem::BuildDrawList();
    // Three visible images with four vertices each; the inactive one adds nothing. They follow
    // drawing order, so B starts at 4 and C at 8.
    ASSERT_EQ(list.vertices.size(), 12u);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, kWhiteTexture);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, c->sprite->textureId());
    // Two screen pixels per unit: A's lower-left corner (75, 75) lands on (150, 150).
    EXPECT_EQ(list.vertices[0].position, Vec2(150, 150));
    EXPECT_EQ(list.vertices[4].color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(list.vertices[8].color.a, 0.5f);
}

// The canvas that sorts higher is created first, so creation order would give the wrong list. The
// first vertex belongs to the lower canvas: 20 - 2 = 18.
TEST_F(GraphicsTest, CanvasesDrawInSortingOrderAndTheTintFades) {
    Canvas* top = MakeCanvas(0.f, 10, "Top");
    Canvas* bottom = MakeCanvas(0.f, 0, "Bottom");
    Image* topImage = MakeImage("T", top, {10, 10}, {4, 4});
    MakeImage("B", bottom, {20, 20}, {4, 4});
    const UIDrawList& list = UiSystem::BuildDrawList();
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].position, Vec2(18, 18));
    EXPECT_EQ(list.vertices[4].position, Vec2(8, 8));

    topImage->CrossFadeColor(Color(0, 0, 0, 1), 1.f, true);
    // Thirty frames bring the one-second fade from white to black about halfway.
    Frames(30);
    const Color half = topImage->tint();
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    // One frame more than the other half needs, so that rounding in the summed time can't leave
    // the fade just short of its exact end colour.
    Frames(31);
    EXPECT_EQ(topImage->tint(), Color(0, 0, 0, 1));
}

}  // namespace
}  // namespace engine::ui::test
