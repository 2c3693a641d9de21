// Frame gathering and draw-call counting on the null backend (no GL context needed).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RendererGrid.h"
#include "engine/render/SurfaceTile.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

// Runs against the null backend of the one shared RenderSystem. A test places shapes in the
// fixture's scene, steps the frame loop with Frames(), then reads back what was gathered: totals
// from lastFrameStats(), details from the backend's lastPasses() and lastUI().
class RenderSystemTest : public test::RenderSceneTest {
protected:
    // The scene and render settings are fresh before the backend starts. TearDown goes the other
    // way round: the renderer shuts down while the scene still exists, and the scene is cleared
    // after that.
    void SetUp() override {
        RenderSceneTest::SetUp();
        RenderSystem::Get().InitNull();
    }
    void TearDown() override {
        RenderSystem::Get().Shutdown();
        RenderSceneTest::TearDown();
    }
    // The cast is unchecked, so it holds only while InitNull's backend is installed. After
    // Shutdown renderer() is null, and this must not be called until InitNull has run again.
    NullRenderer& null() { return *static_cast<NullRenderer*>(RenderSystem::Get().renderer()); }
    // Describes the latest frame, so call it again after further Frames(). EXPECT is used because
    // ASSERT cannot return from a function with a result; at(0) then throws on an empty list
    // instead of reading past it.
    const ScenePass& OnlyPass() {
        EXPECT_EQ(null().lastPasses().size(), 1u);
        return null().lastPasses().at(0);
    }
    // Material names in the order the backend would draw them. An item's index is looked up in
    // meshBatches only when its kind is Mesh, so sprites, text and other kinds are skipped.
    std::vector<std::string> TransparentOrder(const ScenePass& pass) {
        std::vector<std::string> names;
        for (const TransparentItem& t : pass.transparent)
            if (t.kind == TransparentItem::Kind::Mesh)
                names.push_back(pass.meshBatches[t.index].material->name());
        return names;
    }
};

TEST_F(RenderSystemTest, OpaqueRenderersBatchByMeshAndEverythingButColour) {
    // The boxes fill columns 0 to 9 and rows 0 to 4, so x = 4.5 and y = 2 is the middle of the
    // block. From 40 back nothing should be culled, which the exact counts below depend on.
    MakeCamera({4.5f, 2.f, -40.f});
    auto shared = Material::Create("Stone", Color::Red());
    for (int i = 0; i < 50; ++i) MakeShape(PrimitiveType::Box, {float(i % 10), float(i / 10), 0}, shared);
    MakeShape(PrimitiveType::Sphere, {0, 0, 0}, shared);
    MakeShape(PrimitiveType::Box, {1, 0, 0}, Material::Create("Other colour", Color::Blue()));
    auto textured = Material::Create("Textured", Color::Red());
    // A 1x1 texture is enough: having a main texture is the one difference from the plain red
    // boxes.
    textured->SetMainTexture(std::make_shared<Texture>(1, 1));
    MakeShape(PrimitiveType::Box, {2, 0, 0}, textured);
    MakeShape(PrimitiveType::Box, {3, 0, 0}, Material::Create("Unlit", Color::Red(), ShadingModel::Unlit));
    auto scrolled = Material::Create("Scrolled", Color::Red());
    scrolled->SetMainTextureOffset({0.5f, 0.f});
    MakeShape(PrimitiveType::Box, {4, 0, 0}, scrolled);
    Frames(1);

    const FrameStats stats = RenderSystem::Get().lastFrameStats();
    EXPECT_EQ(stats.meshBatches, 5) << "boxes of any colour, the sphere, textured, unlit, scrolled";
    // 50 shared boxes, the sphere, and one box each for the other colour, the texture, the unlit
    // shading and the scrolled offset: 50 + 1 + 4 = 55.
    EXPECT_EQ(stats.meshInstances, 55);
    EXPECT_EQ(stats.drawCalls, 6) << "five batches and the sky";
    // Of the 55 instances 54 are boxes, at 6 faces of 2 triangles each. The sphere's count is
    // asked of its mesh, so a change of tessellation does not break the sum.
    EXPECT_EQ(stats.triangles,
              54 * 12 + static_cast<int>(PrimitiveMesh(PrimitiveType::Sphere).triangleCount()));
    EXPECT_EQ(null().framesDrawn(), 1);

    // Each instance carries its own material's colour.
    const ScenePass& pass = OnlyPass();
    int blue = 0, red = 0;
    for (std::uint32_t b : pass.opaque) {
        const MeshBatch& batch = pass.meshBatches[b];
        // 51 is the 50 red boxes plus the blue one, which singles out the shared batch. If colour
        // split the batch, none would match and both counts would stay 0, failing the checks
        // below.
        if (batch.instanceCount != 51) continue;
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
            // Batches share one instance array; a batch owns the instanceCount entries that start
            // at firstInstance.
            const Color c = pass.instances[batch.firstInstance + i].baseColor;
            blue += c == Color::Blue();
            red += c == Color::Red();
        }
    }
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(red, 50);
}

TEST_F(RenderSystemTest, ATiledMaterialReachesTheBackendWithItsTileAndDrawsInItsOwnBatch) {
    Resources::SetContentRoot(std::string(OBBY_SOURCE_DIR) + "/content");
    RegisterRenderTypes();
    auto planks = Resources::Load<SurfaceTile>("Textures/Surfaces/Planks");
    ASSERT_TRUE(planks && planks->texture());
    // The record as the generator wrote it, read apart from the loader.
    const auto record = nlohmann::json::parse(
        std::ifstream(std::string(OBBY_SOURCE_DIR) + "/content/Textures/Surfaces/Planks.json"));
    const auto rect = record.at("rect").get<std::vector<float>>();
    const float padding = record.at("padding").get<float>();
    // Keeps the logarithm below meaningful: padding of 1 gives level 0, while padding of 0 would
    // give minus infinity.
    ASSERT_GE(padding, 1.f);

    MakeCamera({0.f, 2.f, -10.f});
    auto plain = Material::Create("Deck", Color::Red());
    // Same name and colour as the plain material, so the tile and its scale are all that can keep
    // the two apart.
    auto tiled = Material::Create("Deck", Color::Red());
    tiled->SetTile(planks);
    tiled->SetTileScale(2.5f);
    MakeShape(PrimitiveType::Box, {-1.f, 0.f, 0.f}, plain);
    MakeShape(PrimitiveType::Box, {1.f, 0.f, 0.f}, tiled);
    MakeShape(PrimitiveType::Box, {2.f, 0.f, 0.f}, tiled);
    Frames(1);

    const ScenePass& pass = OnlyPass();
    const MeshBatch* tiledBatch = nullptr;
    const MeshBatch* plainBatch = nullptr;
    // The conditional chooses which pointer is assigned. Should a kind have several batches the
    // last one wins, and the instance counts below would then come out too small.
    for (std::uint32_t b : pass.opaque)
        (pass.meshBatches[b].material->tile() ? tiledBatch : plainBatch) = &pass.meshBatches[b];
    ASSERT_TRUE(tiledBatch && plainBatch) << "a tile keeps a material out of its look-alikes' batch";
    EXPECT_EQ(tiledBatch->instanceCount, 2u);
    EXPECT_EQ(plainBatch->instanceCount, 1u);

    // The record gives its rectangle in texels, while the backend wants fractions of the texture.
    // Dividing x and width by the texture's width, and y and height by its height, converts one to
    // the other.
    const TileSampling sampling = TileSamplingOf(*tiledBatch->material);
    const float w = static_cast<float>(planks->texture()->width());
    const float h = static_cast<float>(planks->texture()->height());
    EXPECT_EQ(sampling.texture, planks->texture()->id());
    EXPECT_FLOAT_EQ(sampling.uvRect.x, rect[0] / w);
    EXPECT_FLOAT_EQ(sampling.uvRect.y, rect[1] / h);
    EXPECT_FLOAT_EQ(sampling.uvRect.z, rect[2] / w);
    EXPECT_FLOAT_EQ(sampling.uvRect.w, rect[3] / h);
    EXPECT_EQ(sampling.worldSize, 2.5f);
    // Each mip level halves the padding round the tile. With 8 texels, levels 1, 2 and 3 keep 4, 2
    // and 1, and log2(8) = 3; with 6, level 2 still has 1.5 but level 3 only 0.75, so the floor
    // gives 2.
    EXPECT_EQ(sampling.maxLod, std::floor(std::log2(padding))) << "the last level with a texel of padding";
    EXPECT_EQ(planks->texture()->filter(), TextureFilter::Mipmapped);
    EXPECT_EQ(TileSamplingOf(*plainBatch->material).texture, kWhiteTexture) << "no tile: none sampled";
}

// The camera sits at the origin looking along +Z. Apart from the box ahead, every shape has one
// reason of its own to be left out: behind, too far, disabled, inactive or on a masked layer.
TEST_F(RenderSystemTest, WhatIsNotVisibleIsNotDrawn) {
    Camera* cam = MakeCamera();
    auto m = Material::Create("M", Color::White());
    MakeShape(PrimitiveType::Box, {0, 0, 5}, m, "Ahead");
    MakeShape(PrimitiveType::Box, {0, 0, -5}, m, "Behind");
    MakeShape(PrimitiveType::Box, {0, 0, 2000}, m, "Past the far plane");
    MeshRenderer* disabled = MakeShape(PrimitiveType::Box, {0, 0, 6}, m, "Disabled");
    disabled->SetEnabled(false);
    MakeShape(PrimitiveType::Box, {0, 0, 7}, m, "Inactive")->gameObject()->SetActive(false);
    MeshRenderer* hidden = MakeShape(PrimitiveType::Box, {0, 0, 8}, m, "Other layer");
    hidden->gameObject()->SetLayer(5);
    // Clears bit 5 and leaves the other layers on, so the default-layer shapes are unaffected.
    cam->cullingMask = kAllLayers & ~Layers::Bit(5);
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances, 1);

    // Re-enabled renderers join again; destroyed ones leave.
    disabled->SetEnabled(true);
    Frames(1);
    // The box ahead and the re-enabled one at z = 6; the inactive and masked ones are still left
    // out.
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances, 2);
    Object::Destroy(disabled->gameObject());
    Frames(2);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances, 1);
}

// The shapes are made in the order near, far, middle, so neither creation order nor its reverse
// could pass for a depth sort.
TEST_F(RenderSystemTest, TransparentThingsAreSortedBackToFrontAfterOpaqueOnes) {
    MakeCamera();
    MakeShape(PrimitiveType::Box, {0, 0, 5}, Material::Create("Near", Color(1, 1, 1, 0.5f)));
    MakeShape(PrimitiveType::Box, {0, 0, 15}, Material::Create("Far", Color(1, 1, 1, 0.5f)));
    MakeShape(PrimitiveType::Box, {0, 0, 10}, Material::Create("Middle", Color(1, 1, 1, 0.5f)));
    MakeShape(PrimitiveType::Box, {0, 0, 20}, Material::Create("Solid", Color::Red()));
    Frames(1);
    const ScenePass& pass = OnlyPass();
    EXPECT_EQ(TransparentOrder(pass), (std::vector<std::string>{"Far", "Middle", "Near"}));
    ASSERT_EQ(pass.opaque.size(), 1u);
    // The opaque list holds indices into meshBatches, not the batches themselves.
    EXPECT_EQ(pass.meshBatches[pass.opaque[0]].material->name(), "Solid");

    // Fading a renderer's own material moves it to the transparent list.
    MeshRenderer* glass = MakeShape(PrimitiveType::Box, {0, 0, 12}, Material::Create("Pane", Color::White()));
    // material() gives this renderer its own copy, which is why the name gains "(Instance)" below.
    // The colour is read, changed in alpha alone and written back, so the pane stays white.
    Color c = glass->material()->GetColor("_BaseColor");
    c.a = 0.3f;
    glass->material()->SetColor("_BaseColor", c);
    Frames(1);
    // The pane at z = 12 belongs between Far at 15 and Middle at 10.
    EXPECT_EQ(TransparentOrder(OnlyPass()),
              (std::vector<std::string>{"Far", "Pane (Instance)", "Middle", "Near"}));
}

TEST_F(RenderSystemTest, EveryMaterialSlotDrawsTheMesh) {
    MakeCamera();
    // Made without a material because the two slots are set together next. One box then yields two
    // draws, and the alpha of each slot's material decides which list it joins.
    MeshRenderer* r = MakeShape(PrimitiveType::Box, {0, 0, 5}, nullptr);
    r->SetSharedMaterials(
        {Material::Create("Base", Color::Red()), Material::Create("Overlay", Color(1, 1, 1, 0.5f))});
    Frames(1);
    const ScenePass& pass = OnlyPass();
    EXPECT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(TransparentOrder(pass), (std::vector<std::string>{"Overlay"}));
}

TEST_F(RenderSystemTest, SkyFogAndLightComeFromTheSettings) {
    Camera* cam = MakeCamera();
    auto sky = std::make_shared<Material>("Sunset", ShadingModel::Sky);
    sky->SetColor(Material::kTopColor, Color::Blue());
    sky->SetColor(Material::kHorizonColor, Color::Yellow());
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::Magenta());
    RenderSettings::SetFogStartDistance(3.f);
    RenderSettings::SetFogEndDistance(30.f);
    GameObject* sunObject = GameObject::Create("Sun");
    // An unrotated object faces +Z. Pitching it 90 degrees about X turns that direction to -Y,
    // hence the light direction of y = -1 checked below.
    sunObject->transform()->SetEulerAngles({90, 0, 0});
    Light* sun = sunObject->AddComponent<Light>();
    sun->intensity = 0.5f;
    Frames(1);
    {
        // The block limits this reference to the frame it came from; the later frames fetch their
        // pass again.
        const ScenePass& pass = OnlyPass();
        EXPECT_TRUE(pass.drawSky);
        EXPECT_EQ(pass.sky.top, Color::Blue());
        EXPECT_EQ(pass.sky.horizon, Color::Yellow());
        EXPECT_TRUE(pass.fog.enabled);
        EXPECT_EQ(pass.fog.color, Color::Magenta());
        EXPECT_EQ(pass.fog.end, 30.f);
        EXPECT_NEAR(pass.light.direction.y, -1.f, 1e-5f) << "pitched 90 degrees: shining down";
        // Intensity is multiplied into the colour channels but not into alpha: white at 0.5
        // arrives as (0.5, 0.5, 0.5, 1).
        EXPECT_EQ(pass.light.color, Color(0.5f, 0.5f, 0.5f, 1.f));
    }

    // A non-sky material gives a solid sky; a solid-colour camera draws none.
    RenderSettings::SetSkybox(Material::Create("Grey", Color(0.5f, 0.5f, 0.5f)));
    Frames(1);
    EXPECT_EQ(OnlyPass().sky.top, OnlyPass().sky.bottom);
    cam->clearFlags = CameraClearFlags::SolidColor;
    Frames(1);
    EXPECT_FALSE(OnlyPass().drawSky);
    // There are no meshes, text or lines in this scene, so the sky was the one thing left to draw.
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().drawCalls, 0);
}

TEST_F(RenderSystemTest, QuadDrawersShareDrawCallsWhenTheyShareATexture) {
    MakeCamera();
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Label");
        go->transform()->SetPosition({float(i), 0, 5});
        auto* t = go->AddComponent<WorldText>();
        t->text = "Hi";
    }
    Frames(1);
    FrameStats stats = RenderSystem::Get().lastFrameStats();
    EXPECT_EQ(stats.quadBatches, 1) << "three labels on one glyph atlas";
    // Three labels of two letters, with a quad of two triangles for each letter: 12.
    EXPECT_EQ(stats.triangles, 3 * 2 * 2);

    // A sprite between them in depth splits the run.
    GameObject* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, 5});
    go->AddComponent<WorldSprite>();
    Frames(1);
    stats = RenderSystem::Get().lastFrameStats();
    EXPECT_EQ(stats.quadBatches, 2);
}

TEST_F(RenderSystemTest, UiListsAndDebugLinesAreCountedAndKeptInOrder) {
    MakeCamera();
    // Both lists hold the same triangle and two commands, the second with an index count of 0.
    // That makes four commands submitted and two worth drawing.
    UIDrawList a, b;
    for (UIDrawList* list : {&a, &b}) {
        list->vertices = {{{0, 0}, {0, 0}, Color::White()},
                          {{10, 0}, {1, 0}, Color::White()},
                          {{10, 10}, {1, 1}, Color::White()}};
        list->indices = {0, 1, 2};
        list->commands = {{kWhiteTexture, 0, 3, false, {}}, {kWhiteTexture, 0, 0, false, {}}};
    }
    // The clip flag is what tells the lists apart when their order is checked.
    b.commands[0].hasClip = true;
    // Submitted before the frame and from the UI hook: both are drawn, in order.
    RenderSystem::Get().renderer()->SubmitUI(a);
    // This list is submitted from inside the frame, after the one submitted directly above. The
    // subscription lasts beyond one frame, so it has to be disconnected before the last part of
    // the test.
    Connection hook =
        RenderSystem::Get().onRenderUI().Subscribe([&] { RenderSystem::Get().renderer()->SubmitUI(b); });
    RenderSystem::Get().renderer()->DrawLines(
        {{{0, 0, 1}, {1, 0, 1}, Color::Red()}, {{0, 0, 1}, {0, 1, 1}, Color::Green()}});
    Frames(1);
    const FrameStats stats = RenderSystem::Get().lastFrameStats();
    EXPECT_EQ(stats.uiCommands, 2) << "empty commands are not draw calls";
    EXPECT_EQ(stats.lines, 2);
    EXPECT_EQ(stats.drawCalls, 1 + 2 + 1) << "sky, two UI commands, one call for the lines";
    ASSERT_EQ(null().lastUI().size(), 2u);
    EXPECT_FALSE(null().lastUI()[0].commands[0].hasClip);
    EXPECT_TRUE(null().lastUI()[1].commands[0].hasClip);

    // A list whose indices name no vertex is refused rather than drawn.
    UIDrawList broken = a;
    // The list has three vertices, so 2 is the highest index that names one.
    broken.indices = {0, 1, 9};
    RenderSystem::Get().renderer()->SubmitUI(broken);

    // Lines are for one frame.
    hook.Disconnect();
    // The broken list was the only one submitted since the last frame, as the hook is gone. Zero
    // UI commands therefore shows both that it was refused and that the earlier lists did not
    // carry over.
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().lines, 0);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().uiCommands, 0);
}

TEST_F(RenderSystemTest, TheFrameLoopDrawsUnlessToldNotTo) {
    MakeCamera();
    Frames(3);
    EXPECT_EQ(null().framesDrawn(), 3);
    // Stops the drawing done by the frame loop but not an explicit RenderFrame(): the count stays
    // at 3 through three more frames, then goes to 4.
    RenderSystem::Get().SetDrawsOnFrameLoop(false);
    Frames(3);
    EXPECT_EQ(null().framesDrawn(), 3);
    RenderSystem::Get().RenderFrame();
    EXPECT_EQ(null().framesDrawn(), 4);
    RenderSystem::Get().SetDrawsOnFrameLoop(true);
    RenderSystem::Get().Shutdown();
    // The frame loop is told to draw again but has no renderer, and the frame must still run
    // through. null() cannot be used here.
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().renderer(), nullptr)
        << "after Shutdown nothing is drawn and nothing breaks";
    // Puts a backend back, so TearDown shuts down a running system as it does after the other
    // tests.
    RenderSystem::Get().InitNull();
}

TEST_F(RenderSystemTest, AHeadlessRunThatShowsNothingGathersNoPasses) {
    // Replaces the backend SetUp installed, so the frame count starts again from 0 and reaches 2
    // below.
    RenderSystem::Get().InitNull(/*gathersPasses=*/false);
    MakeCamera({0, 0, -10});
    MakeShape(PrimitiveType::Box, {0, 0, 0}, nullptr);
    Frames(2);
    EXPECT_TRUE(null().lastPasses().empty());
    EXPECT_EQ(null().framesDrawn(), 2) << "frames still begin and end";
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().passes, 0);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances, 0);

    // A new backend gathers again unless told otherwise.
    RenderSystem::Get().InitNull();
    Frames(1);
    // The same camera and box, now gathered. A renderer with no material still counts as an
    // instance.
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances, 1);
}

/// What a brute-force cull sees: enabled renderers of the active scene whose world box touches
/// the camera's frustum.
size_t BruteForceVisible(const Camera& camera) {
    // Projection times view takes world points to clip space, so the frustum built from it can be
    // tested against world bounds directly.
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    size_t n = 0;
    // The list spans scenes, so renderers outside the active one are filtered out. Layers are not
    // looked at, which is fine only while the caller leaves the camera's culling mask alone.
    for (const MeshRenderer* r : RenderList<MeshRenderer>::Items())
        if (r->gameObject()->scene() == &Scene::Active() && frustum.Intersects(r->worldBounds())) ++n;
    return n;
}

TEST_F(RenderSystemTest, CullingThroughTheGridSeesWhatABruteForceCullSees) {
    Camera* camera = MakeCamera({0, 2, -5});
    camera->farClipPlane = 60.f;
    auto shared = Material::Create("Box", Color::Red());
    // A field of boxes 3 m apart, most of them out of view (behind, beside, beyond the far plane).
    std::vector<MeshRenderer*> boxes;
    // 41 columns by 61 rows make 2501 boxes, from -60 to 60 in x and -60 to 120 in z. They are
    // stored column by column, so the index is (x + 20) * 61 + (z + 20).
    for (int x = -20; x <= 20; ++x)
        for (int z = -20; z <= 40; ++z)
            boxes.push_back(MakeShape(PrimitiveType::Box, {x * 3.f, 0, z * 3.f}, shared));
    MeshRenderer* parentBox = MakeShape(PrimitiveType::Box, {0, 0, -100}, shared, "Parent");
    MeshRenderer* childBox = MakeShape(PrimitiveType::Box, {0, 0, -100}, shared, "Child");
    childBox->transform()->SetParent(parentBox->transform());
    // Draws one frame, then counts by brute force in the state that frame left. Changes must be
    // made before the call, and a grid that lags a frame behind shows up as a mismatch.
    const auto expectSameAsBruteForce = [&](const char* step) {
        Frames(1);
        EXPECT_EQ(RenderSystem::Get().lastFrameStats().meshInstances,
                  static_cast<int>(BruteForceVisible(*camera)))
            << step;
    };
    expectSameAsBruteForce("new renderers");
    // Long enough for every renderer to settle into its cell.
    Frames(RendererGrid::kSettleGathers + 2);
    // Zero means the grid now treats every renderer as still. The steps after this check that it
    // notices when a still one changes.
    EXPECT_EQ(RendererGrid::Get().movingCount(), 0u);
    expectSameAsBruteForce("settled");
    const int settled = RenderSystem::Get().lastFrameStats().meshInstances;
    // Guards against an empty comparison: if nothing or nearly everything were in view, the two
    // counts could agree without the culling having done any work.
    EXPECT_GT(settled, 50);
    EXPECT_LT(static_cast<size_t>(settled), boxes.size() / 2) << "most of the field is out of view";

    boxes.front()->transform()->SetPosition({0, 0, 10});  // from a far corner into view
    expectSameAsBruteForce("a still box moved into view");
    // Index 1250 is column 20 and row 30, that is (0, 0, 30): straight ahead of the camera and
    // within its 60 m range.
    boxes[boxes.size() / 2]->transform()->SetPosition({0, 0, -200});  // out of view
    expectSameAsBruteForce("a still box moved out of view");
    parentBox->transform()->SetPosition({2, 0, 15});  // its child comes along
    expectSameAsBruteForce("a parent moved its child into view");
    // Lets the boxes moved so far settle again, so the next step starts from a grid at rest.
    Frames(RendererGrid::kSettleGathers + 2);
    // Far to the side at (-60, 0, 0), but now long enough to reach into view.
    boxes[20]->size = Vec3(200.f, 1.f, 1.f);
    // 200 m wide about x = -60, the box spans -160 to 40 and crosses the camera's axis. The slight
    // change of scale alters the transform as well, so size and transform change in the same step.
    boxes[20]->transform()->SetLocalScale({1, 1, 1.01f});
    expectSameAsBruteForce("a still box grew into view as it moved");
    boxes[10]->SetEnabled(false);
    expectSameAsBruteForce("disabled");
    boxes[10]->SetEnabled(true);
    expectSameAsBruteForce("enabled again");
    boxes[11]->gameObject()->SetActive(false);
    Object::Destroy(boxes[12]->gameObject());
    expectSameAsBruteForce("deactivated and destroyed");
    // Nothing but the camera changes here: settled boxes that were behind it must be found from
    // their cells without having moved.
    camera->transform()->SetEulerAngles({0, 180, 0});
    expectSameAsBruteForce("the camera turned round");
}

TEST_F(RenderSystemTest, NoCameraDrawsNothingAndTheNullBackendHasNoScreenshots) {
    MakeShape(PrimitiveType::Box, {0, 0, 5}, nullptr);
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().drawCalls, 0);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().passes, 0);
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot(std::string(OBBY_BINARY_DIR) + "/null.png"));
}

TEST_F(RenderSystemTest, BlobShadowLiesOnTheHighestRendererBelow) {
    MakeCamera({0, 5, -10});
    // The floor is 1 high about y = -0.5, so its top is at 0 and it reaches 5 to either side. The
    // step's top is at 1, and it covers only half a metre each way from the middle.
    MakeShape(PrimitiveType::Box, {0, -0.5f, 0}, nullptr, "Floor")->size = {10, 1, 10};
    MakeShape(PrimitiveType::Box, {0, 0.5f, 0}, nullptr, "Step");
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 3, 0});
    // Hangs the sphere under the ball at the same place. It would be the nearest renderer to the
    // ball's centre, so the search has to leave out the ball's own children.
    MakeShape(PrimitiveType::Sphere, {0, 3, 0}, nullptr, "Ball Mesh")
        ->transform()
        ->SetParent(ball->transform());
    auto* shadow = ball->AddComponent<BlobShadow>();
    shadow->maxHeight = 4.f;

    auto ground = shadow->FindGround();
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->point.y, 1.f, 1e-5f) << "the step's top, not the floor, nor the ball's own mesh";
    // At x = 3 the ball is clear of the step but still over the floor, 3 m down and within
    // maxHeight of 4. Raised to y = 5, the floor is 5 m down and out of reach.
    ball->transform()->SetPosition({3, 3, 0});
    EXPECT_NEAR(shadow->FindGround()->point.y, 0.f, 1e-5f);
    ball->transform()->SetPosition({3, 5, 0});
    EXPECT_FALSE(shadow->FindGround()) << "too high above the ground";
    ball->transform()->SetPosition({30, 1, 0});
    EXPECT_FALSE(shadow->FindGround()) << "nothing below";

    // The game's hook (a physics ray) replaces the default.
    BlobShadow::SetGroundProvider([](const BlobShadow&, Vec3 origin, float) {
        return std::optional<GroundHit>(GroundHit{{origin.x, -2.f, origin.z}, {0, 1, 0}});
    });
    EXPECT_NEAR(shadow->FindGround()->point.y, -2.f, 1e-6f);
    ball->transform()->SetPosition({0, -1, 0});
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrameStats().quadBatches, 1);
    // Without this the lambda would stay installed for the tests that run after this one.
    BlobShadow::SetGroundProvider(nullptr);
}

TEST_F(RenderSystemTest, SampleSceneDrawsEveryKindOfThing) {
    ASSERT_TRUE(LoadSampleScene());
    Frames(5);
    const FrameStats stats = RenderSystem::Get().lastFrameStats();
    const ScenePass& pass = OnlyPass();
    EXPECT_TRUE(pass.drawSky);
    EXPECT_TRUE(pass.fog.enabled);
    EXPECT_EQ(stats.meshBatches, 8)
        << "plain boxes, the grid ground and the checkered stones (patterns draw apart), wedge, cylinder, "
           "capsule, sphere, and the glass on its own";
    // A lower bound, since which quads end up next to each other in depth order decides how many
    // batches merge.
    EXPECT_GE(stats.quadBatches, 3) << "particles, label, ring, shadow (neighbours may merge)";
    bool transparentMesh = false;
    for (const TransparentItem& t : pass.transparent)
        transparentMesh |= t.kind == TransparentItem::Kind::Mesh;
    EXPECT_TRUE(transparentMesh) << "the glass pane";
}

TEST_F(RenderSystemTest, TheEnabledListKeepsEveryOtherRendererWhateverOrderTheyLeaveIn) {
    // Each step flips one renderer (off if it is on, on if it is off); after every step the list
    // holds exactly the renderers that are on, once each.
    struct Case {
        const char* name;
        std::vector<int> flips;
    };
    // The first three orders take out each renderer once, from the front, the back and the middle.
    // The last one also puts some back: after its nine flips renderers 3 and 4 are on and the rest
    // are off.
    const Case cases[] = {
        {"first to last", {0, 1, 2, 3, 4}},
        {"last to first", {4, 3, 2, 1, 0}},
        {"middle outwards", {2, 1, 3, 0, 4}},
        {"leaving and coming back", {1, 3, 1, 4, 0, 3, 2, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MeshRenderer*> renderers;
        for (int i = 0; i < 5; ++i)
            renderers.push_back(GameObject::Create("R" + std::to_string(i))->AddComponent<MeshRenderer>());
        for (int flip : c.flips) {
            MeshRenderer* r = renderers[static_cast<size_t>(flip)];
            r->SetEnabled(!r->enabled());
            // Rebuilt after every flip, and limited to the active scene so that renderers
            // elsewhere cannot disturb the count.
            std::vector<const MeshRenderer*> listed;
            for (const MeshRenderer* item : RenderList<MeshRenderer>::Items())
                if (item->gameObject()->scene() == &Scene::Active()) listed.push_back(item);
            // An exact count catches both kinds of damage: an entry lost when a different one
            // left, and an entry listed twice after coming back.
            for (const MeshRenderer* each : renderers)
                EXPECT_EQ(std::count(listed.begin(), listed.end(), each), each->enabled() ? 1 : 0)
                    << each->gameObject()->name() << " after flipping R" << flip;
        }
        // Removes this case's renderers and runs a frame before the next case makes five new ones.
        for (MeshRenderer* r : renderers) Object::Destroy(r->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace engine
