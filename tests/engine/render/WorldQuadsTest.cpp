// Geometry of world-space sprites and labels.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/QuadSink.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

// Checks the triangles that sprites and text labels produce, without drawing anything. Sprite
// shapes are judged by total area, summed from half the cross product of each vertex triple, and
// by the extremes of their positions and UVs. Because absolute values are summed, winding does not
// matter, but overlapping triangles would count twice. Labels are measured first, and that size is
// then the yardstick for their anchor offsets and emitted quads.
float Area(const std::vector<WorldSprite::Vertex>& tris) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

using WorldQuads = test::RenderSceneTest;

TEST_F(WorldQuads, RadialFillCoversItsShareOfTheRectangle) {
    WorldSprite* s = GameObject::Create("Ring")->AddComponent<WorldSprite>();
    s->size = {2.f, 1.f};
    s->fillMethod = SpriteFillMethod::Radial360;
    // On a 2x1 rectangle the corners lie about 63 degrees either side of the vertical, so these
    // amounts end the sweep on different edges: 0.1 and 0.125 on the top, 0.3 on the right, 0.5 at
    // the bottom centre, 0.77 on the left.
    for (float fill : {0.f, 0.1f, 0.125f, 0.3f, 0.5f, 0.77f, 1.f}) {
        s->fillAmount = fill;
        // The fan sweeps angles, not area: compare with the exact share of the rectangle swept.
        const std::vector<WorldSprite::Vertex> shape = s->BuildShape();
        if (fill == 0.f) {
            EXPECT_TRUE(shape.empty());
            continue;
        }
        // Sampled sweep for reference.
        int inside = 0, total = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                // Samples sit at cell centres, 1/200 apart, spanning x from -1 to 1 and y from
                // -0.5 to 0.5, the sprite's own extent.
                const Vec2 p((x + 0.5f) / 200.f - 1.f, (y + 0.5f) / 200.f - 0.5f);
                // Passing x before y puts zero at +Y and makes the angle grow towards +X. The left
                // half comes out negative and is shifted by a full turn: straight left is -90
                // degrees, which becomes 270, or 0.75 of a turn.
                float a = std::atan2(p.x, p.y);  // clockwise from the top
                if (a < 0.f) a += 6.2831853f;
                inside += a < fill * 6.2831853f;
                ++total;
            }
        // The leading 2 is the rectangle's area, and as a float it also keeps the division from
        // being done in integers.
        EXPECT_NEAR(Area(shape), 2.f * inside / total, 0.01f) << fill;
    }
    // Clockwise from the top: a quarter fill covers the top-right corner, not the top-left.
    s->fillAmount = 0.25f;
    const auto quarter = s->BuildShape();
    for (const auto& v : quarter) EXPECT_GE(v.position.x, -1e-5f);
    s->fillClockwise = false;
    for (const auto& v : s->BuildShape()) EXPECT_LE(v.position.x, 1e-5f);
}

TEST_F(WorldQuads, LinearFillsAndPivot) {
    WorldSprite* s = GameObject::Create("Bar")->AddComponent<WorldSprite>();
    s->size = {4.f, 2.f};
    s->pivot = {0.f, 0.f};
    // Read as minimum and maximum corners, so the sprite shows only the right half of the texture.
    // A quarter fill must end at u = 0.5 + 0.25 * (1 - 0.5) = 0.625.
    s->uvRect = {0.5f, 0.f, 1.f, 1.f};
    s->fillMethod = SpriteFillMethod::Horizontal;
    s->fillAmount = 0.25f;
    const auto shape = s->BuildShape();
    EXPECT_NEAR(Area(shape), 2.f, 1e-5f);
    float maxX = 0.f, maxU = 0.f;
    for (const auto& v : shape) maxX = std::max(maxX, v.position.x), maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxX, 1.f, 1e-5f);
    EXPECT_NEAR(maxU, 0.625f, 1e-5f) << "UVs follow the cut";
    s->fillMethod = SpriteFillMethod::Vertical;
    s->fillAmount = 0.5f;
    EXPECT_NEAR(Area(s->BuildShape()), 4.f, 1e-5f);
}

TEST_F(WorldQuads, TextAnchorsAndScalesItsBlock) {
    WorldText* t = GameObject::Create("Label")->AddComponent<WorldText>();
    t->text = "Stage 12";
    t->size = 2.f;
    const Vec2 size = t->Measure();
    EXPECT_GT(size.x, 4.f);
    EXPECT_NEAR(size.y, 2.f * (Font::Default()->Ascent(1.f) + Font::Default()->Descent(1.f)), 1e-4f);
    t->anchor = TextAnchor::UpperLeft;
    EXPECT_EQ(t->AnchorOffset(), Vec2(0.f));
    t->anchor = TextAnchor::MiddleCenter;
    // The offset leads from the object to the block's upper-left corner, with y pointing up:
    // centring moves it half a width left and half a height up.
    EXPECT_NEAR(t->AnchorOffset().x, -size.x * 0.5f, 1e-5f);
    EXPECT_NEAR(t->AnchorOffset().y, size.y * 0.5f, 1e-5f);
    t->anchor = TextAnchor::LowerRight;
    EXPECT_NEAR(t->AnchorOffset().x, -size.x, 1e-5f);

    // Fixed rotation: the text reads along the object's +X.
    t->anchor = TextAnchor::MiddleLeft;
    t->transform()->SetEulerAngles({0, 90, 0});  // +X now points to world -Z
    CameraView view;
    QuadSink sink(view);
    t->AppendQuads(sink);
    ASSERT_EQ(sink.items.size(), 1u);
    // Seeds lie far outside the label so that the first vertex replaces both.
    float minZ = 1e9f, maxZ = -1e9f;
    for (const QuadVertex& v : sink.vertices)
        minZ = std::min(minZ, v.position.z), maxZ = std::max(maxZ, v.position.z);
    EXPECT_NEAR(maxZ, 0.f, 0.3f) << "starts at the object";
    EXPECT_NEAR(minZ, -size.x, 0.3f) << "and runs towards world -Z";
}

}  // namespace
}  // namespace engine
