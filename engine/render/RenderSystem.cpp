#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/QuadSink.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererGrid.h"

namespace engine {

namespace {

bool Visible(const Component& c, const Camera& camera) {
    const GameObject* go = c.gameObject();
    return go->scene() == &Scene::Active() && (camera.cullingMask & Layers::Bit(go->layer())) != 0;
}

/// What a pass needs of a material, read once per run of renderers that share it (reading a
/// property looks it up by name).
struct MaterialFacts {
    const Material* material = nullptr;
    Color baseColor, emission;
    bool transparent = false;
    ShadingModel shading{};
    TextureId texture = kWhiteTexture;
    Vec2 tiling{1.f}, offset{0.f};
    bool patterned = false;

    void Read(const Material& m) {
        material = &m;
        baseColor = m.color();
        emission = m.GetColor(Material::kEmissionColor);
        transparent = m.IsTransparent();
        shading = m.shading();
        const std::shared_ptr<Texture> tex = m.mainTexture();
        texture = tex ? tex->id() : kWhiteTexture;
        tiling = m.mainTextureScale();
        offset = m.mainTextureOffset();
        // A pattern or a tile is set per draw, so such a material draws in batches of its own.
        patterned = m.pattern() != SurfacePattern::None || m.tile() != nullptr;
    }
};

MeshInstance MakeInstance(const MeshRenderer::Placement& placed, const MaterialFacts& m) {
    MeshInstance inst;
    inst.baseColor = m.baseColor;
    inst.emission = m.emission;
    inst.model = placed.model;
    inst.normal0 = placed.normal0;
    inst.normal1 = placed.normal1;
    inst.normal2 = placed.normal2;
    return inst;
}

/// Opaque instances are grouped by mesh and by everything of the material but its colours
/// (shading, texture, tiling, offset); patterned and tiled materials draw alone (their pattern and
/// tile are per draw).
struct GroupKey {
    std::uint32_t meshId;
    ShadingModel shading;
    TextureId texture;
    float tiling[2], offset[2];
    const Material* patterned;
    auto Tie() const {
        return std::tie(meshId, shading, texture, tiling[0], tiling[1], offset[0], offset[1], patterned);
    }
};

/// Storage the gathering reuses from pass to pass, so a steady frame allocates nothing. Passes
/// are gathered on the main thread only.
struct PassScratch {
    struct Opaque {
        GroupKey key;
        std::uint64_t order;  // submission order: ties keep it, as a stable sort would
        const Mesh* mesh;
        const Material* material;
        std::uint32_t instance;  // in opaqueInstances (kept apart: the sort moves only the keys)
    };
    struct Transparent {
        float distance;
        std::uint64_t order;
        TransparentItem item;
    };
    std::vector<MeshRenderer*> candidates;
    std::vector<Opaque> opaque;
    std::vector<MeshInstance> opaqueInstances;
    std::vector<Transparent> transparent;
    CameraView noCamera;
    QuadSink sink{noCamera};
};

PassScratch& Scratch() {
    static PassScratch scratch;
    return scratch;
}

SkyParams SkyFromSettings() {
    const std::shared_ptr<Material>& sky = RenderSettings::skybox();
    static const Material defaultSky("Default-Sky", ShadingModel::Sky);
    const Material& m = sky ? *sky : defaultSky;
    if (m.shading() != ShadingModel::Sky) {
        const Color c = m.color();
        return {c, c, c, 1.f};
    }
    return {m.GetColor(Material::kTopColor), m.GetColor(Material::kHorizonColor),
            m.GetColor(Material::kBottomColor), std::max(m.GetFloat(Material::kExponent), 0.01f)};
}

}  // namespace

RenderSystem& RenderSystem::Get() {
    static RenderSystem system;
    return system;
}

RenderSystem::~RenderSystem() {
    // At exit without Shutdown the window's context may be gone: leave the GL objects to the OS.
    if (window_) (void)renderer_.release();
}

void RenderSystem::InitNull(bool gathersPasses) {
    Shutdown();
    renderer_ = std::make_unique<NullRenderer>();
    gathersPasses_ = gathersPasses;
    frameHook_ = FrameLoop::Get().AddSystem(LoopStage::Render, SystemOrder::Render, [this] {
        if (drawsOnFrameLoop_) RenderFrame();
    });
}

void RenderSystem::Shutdown() {
    frameHook_.Disconnect();
    renderer_.reset();
    window_ = nullptr;
    gathersPasses_ = true;
}

void RenderSystem::DrawActiveScene() {
    const int width = Screen::width(), height = Screen::height();
    renderer_->BeginFrame(width, height);
    if (!gathersPasses_) {
        // Nothing is shown: the interface still lays itself out (its listener checks).
        renderer_->TakeLines(lines_);
        onRenderUI_.Invoke();
        renderer_->EndFrame();
        return;
    }
    std::vector<Camera*>& cameras = cameras_;
    Camera::GetAllCameras(cameras);
    Camera* main = Camera::main();
    renderer_->TakeLines(lines_);
    for (Camera* camera : cameras) {
        if (camera->targetTexture()) continue;
        BuildPass(*camera, width, height, pass_);
        if (camera == main) pass_.lines.swap(lines_);
        renderer_->DrawScene(pass_);
        if (camera == main) pass_.lines.swap(lines_);
    }
    onRenderUI_.Invoke();
    // Pictures for the interface: drawn only when the interface just asked for them, before
    // the interface itself is drawn.
    for (Camera* camera : cameras) {
        RenderTexture* target = camera->targetTexture().get();
        if (!target || !target->TakeRequest()) continue;
        BuildPass(*camera, target->width(), target->height(), pass_);
        pass_.camera.target = target->id();
        renderer_->DrawScene(pass_);
    }
    renderer_->EndFrame();
}

void RenderSystem::RenderFrame() {
    if (!renderer_) return;
    DrawActiveScene();
    Present();
}

bool RenderSystem::CaptureFrame(Image& out) {
    if (!renderer_) {
        Log::Error("RenderSystem: cannot capture a frame before the renderer is initialised");
        return false;
    }
    DrawActiveScene();
    return renderer_->ReadPixels(out);
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    Image image;
    if (!CaptureFrame(image)) {
        Log::Error("RenderSystem: no pixels to save to '{}' (the {} backend has none)", path,
                   renderer_ ? renderer_->backendName() : "missing");
        return false;
    }
    if (!image.WritePng(path)) return false;
    Log::Info("Screenshot saved to {}", path);
    return true;
}

void RenderSystem::BuildPass(const Camera& camera, int width, int height, ScenePass& out) {
    out.Clear();

    // Step 1: camera, sky, fog and light.
    CameraView& view = out.camera;
    const Transform* ct = camera.transform();
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = ct->position();
    view.forward = ct->forward();
    view.right = ct->right();
    view.up = ct->up();
    view.width = width;
    view.height = height;
    view.clearFlags = camera.clearFlags;
    view.backgroundColor = camera.backgroundColor;
    view.target = kWhiteTexture;
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    out.drawSky = camera.clearFlags == CameraClearFlags::Skybox;
    out.sky = SkyFromSettings();
    out.fog = {RenderSettings::fog(), RenderSettings::fogColor(), RenderSettings::fogStartDistance(),
               std::max(RenderSettings::fogEndDistance(), RenderSettings::fogStartDistance() + 1e-3f)};
    out.light.ambient = RenderSettings::ambientLight();
    out.light.hemisphere = RenderSettings::hasAmbientHemisphere();
    out.light.ambientSky = RenderSettings::ambientSkyColor();
    out.light.ambientGround = RenderSettings::ambientGroundColor();
    if (const Light* sun = camera.light ? camera.light.Get() : Light::Sun()) {
        out.light.direction = glm::normalize(sun->transform()->forward());
        const float k = sun->intensity;
        out.light.color = Color(sun->color.r * k, sun->color.g * k, sun->color.b * k, 1.f);
    }

    // Step 2: visible mesh renderers. Opaque ones are grouped (GroupKey); transparent ones are
    // one batch each, to be sorted.
    const Frustum frustum(view.viewProjection);
    PassScratch& scratch = Scratch();
    scratch.opaque.clear();
    scratch.opaqueInstances.clear();
    scratch.transparent.clear();
    MaterialFacts facts;
    // Meshes keep the order their renderers were enabled in where nothing else decides; quads
    // come after every mesh.
    RendererGrid& grid = RendererGrid::Get();
    scratch.candidates.clear();
    grid.Collect(frustum, scratch.candidates);
    for (MeshRenderer* r : scratch.candidates) {
        if (!frustum.Intersects(RendererGrid::LastBounds(*r)) || !Visible(*r, camera)) continue;
        const MeshRenderer::Placement& placed = r->placement();
        const Bounds& bounds = placed.bounds;
        if (grid.Check(*r) && !frustum.Intersects(bounds)) continue;
        const Mesh& mesh = r->mesh();
        const auto& slots = r->sharedMaterials();
        const size_t count = std::max<size_t>(slots.size(), 1);
        for (size_t i = 0; i < count; ++i) {
            const std::uint64_t order = (r->enableOrder() << 16) | std::min<size_t>(i, 0xffff);
            const Material* m = (i < slots.size() && slots[i]) ? slots[i].get() : DefaultMaterial().get();
            if (facts.material != m) facts.Read(*m);
            const MeshInstance instance = MakeInstance(placed, facts);
            if (facts.transparent) {
                const float distance = glm::dot(bounds.center() - view.position, view.forward);
                out.meshBatches.push_back({&mesh, m, static_cast<std::uint32_t>(out.instances.size()), 1});
                out.instances.push_back(instance);
                scratch.transparent.push_back(
                    {distance,
                     order,
                     {TransparentItem::Kind::Mesh, static_cast<std::uint32_t>(out.meshBatches.size() - 1)}});
            } else {
                const GroupKey key{mesh.id(),
                                   facts.shading,
                                   facts.texture,
                                   {facts.tiling.x, facts.tiling.y},
                                   {facts.offset.x, facts.offset.y},
                                   facts.patterned ? m : nullptr};
                scratch.opaque.push_back(
                    {key, order, &mesh, m, static_cast<std::uint32_t>(scratch.opaqueInstances.size())});
                scratch.opaqueInstances.push_back(instance);
            }
        }
    }
    // Groups in key order, instances in submission order; a group draws with its first material.
    std::sort(scratch.opaque.begin(), scratch.opaque.end(), [](const auto& a, const auto& b) {
        const auto ka = a.key.Tie(), kb = b.key.Tie();
        return ka != kb ? ka < kb : a.order < b.order;
    });
    for (size_t i = 0; i < scratch.opaque.size();) {
        size_t end = i + 1;
        while (end < scratch.opaque.size() && scratch.opaque[end].key.Tie() == scratch.opaque[i].key.Tie())
            ++end;
        out.opaque.push_back(static_cast<std::uint32_t>(out.meshBatches.size()));
        out.meshBatches.push_back({scratch.opaque[i].mesh, scratch.opaque[i].material,
                                   static_cast<std::uint32_t>(out.instances.size()),
                                   static_cast<std::uint32_t>(end - i)});
        for (; i < end; ++i) out.instances.push_back(scratch.opaqueInstances[scratch.opaque[i].instance]);
    }

    // Step 3: world-space quads from particles, text, sprites and blob shadows.
    QuadSink& sink = scratch.sink;
    sink.Reset(view);
    for (QuadDrawer* d : RenderList<QuadDrawer>::Items()) {
        if (!Visible(*d, camera)) continue;
        d->AppendQuads(sink);
        sink.End();
    }
    out.quadVertices.swap(sink.vertices);
    constexpr std::uint64_t kQuadsOrder = std::uint64_t{1} << 63;
    for (size_t i = 0; i < sink.items.size(); ++i)
        scratch.transparent.push_back({sink.items[i].distance,
                                       kQuadsOrder + i,
                                       {TransparentItem::Kind::Quads, static_cast<std::uint32_t>(i)}});

    // Step 4: transparent things back to front (ties keep submission order), then the quad
    // indices in that order so neighbours with the same texture and blend share a draw call.
    std::sort(scratch.transparent.begin(), scratch.transparent.end(), [](const auto& a, const auto& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const auto& [distance, submitted, item] : scratch.transparent) {
        if (item.kind == TransparentItem::Kind::Mesh) {
            out.transparent.push_back(item);
            continue;
        }
        const QuadSink::Item& q = sink.items[item.index];
        const std::uint32_t first = static_cast<std::uint32_t>(out.quadIndices.size());
        out.quadIndices.insert(out.quadIndices.end(), sink.indices.begin() + q.firstIndex,
                               sink.indices.begin() + q.firstIndex + q.indexCount);
        const bool merge = !out.transparent.empty() &&
                           out.transparent.back().kind == TransparentItem::Kind::Quads &&
                           out.quadBatches.back().texture == q.texture &&
                           out.quadBatches.back().blend == q.blend && out.quadBatches.back().fog == q.fog;
        if (merge) {
            out.quadBatches.back().indexCount += q.indexCount;
            continue;
        }
        out.quadBatches.push_back({q.texture, q.blend, q.fog, first, q.indexCount});
        out.transparent.push_back(
            {TransparentItem::Kind::Quads, static_cast<std::uint32_t>(out.quadBatches.size() - 1)});
    }
}

}  // namespace engine
