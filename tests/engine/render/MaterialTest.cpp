/*
 * Checks how a material stores its properties and how a mesh renderer hands out shared and own
 * materials. The first tests work on plain Material objects: aliased property names, defaults, the
 * transparency decision and cloning. The later ones build shapes through the scene fixture and
 * compare raw pointers to tell a shared material from a renderer's copy. The last one checks that
 * world bounds combine position, size and scale.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceTile.h"

namespace engine {
namespace {

TEST(Material, BaseColorAndItsAliasNameOneProperty) {
    Material m("Glass");
    EXPECT_EQ(m.GetColor("_BaseColor"), Color::White()) << "default main colour";
    // Written under one name and read under the other: if the two were stored separately, the read
    // would still give the default white.
    m.SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(m.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(m.color(), m.GetColor("_Color"));
    EXPECT_TRUE(m.HasProperty("_BaseColor"));
    EXPECT_TRUE(m.HasProperty("_Color"));

    // The glass fade: read "_BaseColor", write it back with a new alpha.
    Color c = m.GetColor("_BaseColor");
    c.a = 0.f;
    m.SetColor("_BaseColor", c);
    EXPECT_EQ(m.color().a, 0.f);
    // Green is still 0.4 from the earlier write, so the fade changed the alpha and nothing else.
    EXPECT_EQ(m.color().g, 0.4f);
}

TEST(Material, DefaultsAndUnknownProperties) {
    Material m;
    EXPECT_EQ(m.GetColor(Material::kEmissionColor), Color::Black());
    EXPECT_EQ(m.GetColor("_NoSuchColor"), Color::Clear());
    // Asked after GetColor has read the same name, so a lookup that quietly created the property
    // would fail here.
    EXPECT_FALSE(m.HasProperty("_NoSuchColor"));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.f);
    EXPECT_EQ(m.GetFloat(Material::kExponent), 1.f);
    m.SetFloat("_Glossiness", 0.7f);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.7f);
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.mainTextureScale(), Vec2(1.f));
}

TEST(Material, TextureOffsetScrollsTheMainTextureUnderEitherName) {
    Material m;
    auto tex = std::make_shared<Texture>(2, 2);
    m.SetTexture("_BaseMap", tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    m.SetTextureOffset("_MainTex", {0.25f, 0.f});
    // Reads the offset, adds to it and writes it back: (0.25, 0) + (0.5, 0.1) gives (0.75, 0.1),
    // which must show under the other name too.
    m.SetMainTextureOffset(m.mainTextureOffset() + Vec2(0.5f, 0.1f));
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), Vec2(0.75f, 0.1f));
    m.SetTextureScale("_MainTex", {4.f, 2.f});
    EXPECT_EQ(m.mainTextureScale(), Vec2(4.f, 2.f));
    EXPECT_EQ(m.mainTexture(), tex) << "offset changes keep the texture";
}

TEST(Material, TransparencyFollowsAlphaUnlessTheSurfaceIsFixed) {
    struct Case {
        SurfaceType surface;
        BlendMode blend;
        float alpha;
        bool transparent;
    };
    // With Auto, either an alpha below 1 or additive blending makes the material transparent.
    // Opaque and Transparent decide alone, even against the alpha: Opaque at 0.5 stays opaque,
    // Transparent at 1 stays transparent.
    const Case cases[] = {
        {SurfaceType::Auto, BlendMode::Alpha, 1.f, false},
        {SurfaceType::Auto, BlendMode::Alpha, 0.5f, true},
        {SurfaceType::Auto, BlendMode::Additive, 1.f, true},
        {SurfaceType::Opaque, BlendMode::Alpha, 0.5f, false},
        {SurfaceType::Transparent, BlendMode::Alpha, 1.f, true},
    };
    for (const Case& c : cases) {
        Material m;
        m.SetSurface(c.surface);
        m.SetBlend(c.blend);
        m.SetColor(Color(1, 1, 1, c.alpha));
        EXPECT_EQ(m.IsTransparent(), c.transparent)
            << static_cast<int>(c.surface) << " " << static_cast<int>(c.blend) << " " << c.alpha;
    }
}

TEST(Material, CloneIsIndependentAndNamedAsAnInstance) {
    auto m = Material::Create("Ground", Color::Green(), ShadingModel::Unlit);
    m->SetMainTextureOffset({1, 2});
    m->SetPattern(SurfacePattern::Checker);
    auto tile = std::make_shared<SurfaceTile>();
    m->SetTile(tile);
    m->SetTileScale(3.f);
    auto copy = m->Clone();
    EXPECT_EQ(copy->name(), "Ground (Instance)");
    EXPECT_EQ(copy->shading(), ShadingModel::Unlit);
    EXPECT_EQ(copy->mainTextureOffset(), Vec2(1, 2));
    // A renderer's own copy looks like the shared material: same pattern, same tile.
    EXPECT_EQ(copy->pattern(), SurfacePattern::Checker);
    // The same pointer, not an equal tile: a clone shares the tile and copies only the material's
    // own values.
    EXPECT_EQ(copy->tile(), tile);
    EXPECT_EQ(copy->tileScale(), 3.f);
    copy->SetColor(Color::Red());
    EXPECT_EQ(m->color(), Color::Green());
    EXPECT_EQ(ShadingModelFromName(ShadingModelName(ShadingModel::Sky)), ShadingModel::Sky);
    EXPECT_FALSE(ShadingModelFromName("Toon"));
}

using MeshRendererMaterials = test::RenderSceneTest;

TEST_F(MeshRendererMaterials, MaterialMakesOneCopyAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Glass", Color(1, 1, 1, 1));
    MeshRenderer* a = MakeShape(PrimitiveType::Box, {}, shared);
    MeshRenderer* b = MakeShape(PrimitiveType::Box, {}, shared);

    // The first call makes the copy and puts it in the slot. Both boxes were built on one shared
    // material, so recolouring it directly would change the second box as well.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own) << "later calls return the same copy";
    own->SetColor(Color(1, 1, 1, 0.2f));
    EXPECT_EQ(shared->color().a, 1.f);
    EXPECT_EQ(b->sharedMaterial(), shared.get());
    EXPECT_EQ(a->sharedMaterial(), own) << "the slot now holds the copy";

    // Assigning a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared.get());
    // Compared with the shared pointer and not with the earlier copy, which may no longer exist
    // once the slot has been reassigned.
    EXPECT_NE(a->material(), shared.get());
}

TEST_F(MeshRendererMaterials, MaterialsCopiesEverySlotAndSetMaterialIsTakenAsOwn) {
    auto m1 = Material::Create("A", Color::Red());
    auto m2 = Material::Create("B", Color::Blue());
    MeshRenderer* r = MakeShape(PrimitiveType::Box, {}, nullptr);
    r->SetSharedMaterials({m1, m2});
    const std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], m1.get());
    EXPECT_NE(own[1], m2.get());
    EXPECT_EQ(own[1]->color(), Color::Blue());
    // The vectors hold pointers, so equality means the second call made no new copies.
    EXPECT_EQ(r->materials(), own);

    auto mine = Material::Create("Mine", Color::Yellow());
    r->SetMaterial(mine);
    EXPECT_EQ(r->material(), mine.get()) << "no copy of a material given as this renderer's own";

    // A renderer without materials gets a copy of the default one.
    MeshRenderer* bare = MakeShape(PrimitiveType::Sphere, {}, nullptr);
    bare->SetSharedMaterials({});
    EXPECT_NE(bare->material(), nullptr);
    // The slot list was emptied above, so this one slot can only be there because a material was
    // asked for.
    EXPECT_EQ(bare->materialCount(), 1);
    EXPECT_EQ(bare->material()->color(), DefaultMaterial()->color());
}

TEST_F(MeshRendererMaterials, WorldBoundsFollowTransformAndSize) {
    MeshRenderer* r = MakeShape(PrimitiveType::Box, {1, 2, 3}, nullptr);
    // Size and scale multiply: in x the box is 4 * 2 = 8 wide, reaching 4 either side of x = 1. In
    // y it is 0.5 high about 2, so the top is 2.25, and in z it is 2 deep about 3, ending at 4.
    r->size = {4.f, 0.5f, 2.f};
    r->transform()->SetLocalScale({2, 1, 1});
    const Bounds b = r->worldBounds();
    EXPECT_NEAR(b.min.x, 1.f - 4.f, 1e-5f);
    EXPECT_NEAR(b.max.y, 2.25f, 1e-5f);
    EXPECT_NEAR(b.max.z, 4.f, 1e-5f);
}

}  // namespace
}  // namespace engine
