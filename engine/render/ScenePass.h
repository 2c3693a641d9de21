#pragma once
// One camera's view of the scene, ready to draw: what the render system gathers each frame
// and hands to the active Renderer. Backends draw, in this order: clear, sky, opaque mesh
// batches, transparent items back to front, debug lines. Everything here is plain data, so
// the gathering is tested without a GL context.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

struct CameraView {
    Mat4 view{1.f}, projection{1.f}, viewProjection{1.f};
    Vec3 position{0.f};
    Vec3 forward{0.f, 0.f, 1.f};
    Vec3 right{1.f, 0.f, 0.f};
    Vec3 up{0.f, 1.f, 0.f};
    int width = 1, height = 1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    float nearPlane = 0.3f, farPlane = 1000.f;
    /// The render texture drawn into (kWhiteTexture: the screen); width and height are its size.
    TextureId target = kWhiteTexture;
};

/// The sky behind everything: a vertical gradient by view direction (solid when all equal).
struct SkyParams {
    Color top, horizon, bottom;
    /// Sharpness of the blend from the horizon colour (1 = linear in the sine of elevation).
    float exponent = 1.f;
};

struct FogParams {
    bool enabled = false;
    Color color;
    float start = 0.f, end = 1.f;
};

struct LightParams {
    /// Direction the light travels (the sun's forward), unit length.
    Vec3 direction{0.f, -1.f, 0.f};
    /// Colour times intensity (black when no light).
    Color color = Color::Black();
    Color ambient;
    /// Ambient from above and below, blended by the surface's facing (replaces `ambient`).
    bool hemisphere = false;
    Color ambientSky, ambientGround;
};

/// Per-instance data of a mesh draw: model matrix, the matrix for normals (inverse transpose
/// of its upper 3x3, stored as three columns), and the material's colours, so materials that
/// differ only in colour share a draw call.
struct MeshInstance {
    Mat4 model{1.f};
    Vec4 normal0{1, 0, 0, 0}, normal1{0, 1, 0, 0}, normal2{0, 0, 1, 0};
    Color baseColor;
    Color emission = Color::Black();
};

/// One draw call: a mesh for `instanceCount` instances. `material` gives the shading, texture,
/// tiling, offset and blend (the same for every instance); colours come from the instances.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0, instanceCount = 0;
};

/// Vertex of world-space quads (particles, text, sprites, blob shadows).
struct QuadVertex {
    Vec3 position{0.f};
    Vec2 uv{0.f};
    Color color;
};

/// One draw call of world-space quads sharing a texture and blend.
struct QuadBatch {
    TextureId texture = kWhiteTexture;
    BlendMode blend = BlendMode::Alpha;
    bool fog = true;
    std::uint32_t firstIndex = 0, indexCount = 0;
};

/// A transparent thing to draw, in back-to-front order.
struct TransparentItem {
    enum class Kind { Mesh, Quads } kind = Kind::Mesh;
    /// Index into meshBatches or quadBatches.
    std::uint32_t index = 0;
};

struct DebugLine {
    Vec3 from{0.f}, to{0.f};
    Color color = Color::White();
};

struct ScenePass {
    CameraView camera;
    /// Whether the sky is drawn (clear flag Skybox).
    bool drawSky = false;
    SkyParams sky;
    FogParams fog;
    LightParams light;

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> meshBatches;
    /// Opaque batches (indices into meshBatches), in drawing order.
    std::vector<std::uint32_t> opaque;
    std::vector<QuadVertex> quadVertices;
    std::vector<std::uint32_t> quadIndices;
    std::vector<QuadBatch> quadBatches;
    std::vector<TransparentItem> transparent;
    std::vector<DebugLine> lines;

    void Clear();
};

/// What the backends drew in one frame (the same rules on every backend).
struct FrameStats {
    int drawCalls = 0;
    int meshBatches = 0;
    int meshInstances = 0;
    int quadBatches = 0;
    int triangles = 0;
    int uiCommands = 0;
    int lines = 0;
    int passes = 0;
};

}  // namespace engine
