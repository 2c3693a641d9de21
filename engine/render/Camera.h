#pragma once
// A view into the scene. The render system draws every enabled camera in order of `depth`
// (the smallest first). Conversions use screen points in pixels (origin bottom-left, +y up),
// viewport points in 0..1 over the screen, and depth as world units along the camera's forward.
//
// The engine's world is left-handed (+X right, +Y up, +Z forward) and GL's view space is
// right-handed looking down -Z, so the view matrix mirrors Z: a camera looking along +Z shows
// +X on the right of the screen.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Ray.h"

namespace engine {

class Light;
class RenderTexture;

enum class CameraClearFlags {
    Skybox,      ///< the sky of RenderSettings
    SolidColor,  ///< backgroundColor
    Depth,       ///< keep the colour of the cameras drawn before, clear depth only
    Nothing,
};

class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.f;
    /// Distance to the near clip plane, world units.
    float nearClipPlane = 0.3f;
    /// Distance to the far clip plane, world units.
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    /// Cameras are drawn by increasing depth.
    float depth = 0.f;
    /// Layers this camera draws.
    LayerMask cullingMask = kAllLayers;
    bool orthographic = false;
    /// Half the vertical size of the view, world units (orthographic).
    float orthographicSize = 5.f;
    /// The light this camera's picture is lit by; empty = the scene's sun (a preview in the
    /// interface brings its own, with `sceneLight` off so that it lights nothing else).
    WeakRef<Light> light;

    /// Draw into a picture of this size (pixels) instead of the screen, for a RawImage to show;
    /// (0, 0) draws to the screen again. Such a camera draws only in frames in which an image
    /// of its picture is drawn, after the other cameras; it is never the main camera.
    void SetTargetSize(glm::ivec2 size);
    glm::ivec2 targetSize() const;
    /// The same in numbers for content: "targetSize": [width, height].
    Vec2 targetSizeValue() const { return Vec2(targetSize()); }
    void SetTargetSizeValue(const Vec2& size) { SetTargetSize(glm::ivec2(glm::round(size))); }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }

    /// The enabled camera tagged "MainCamera" in the active scene, else the first enabled one
    /// that draws to the screen, else nullptr.
    static Camera* main();
    /// Enabled cameras of the active scene, sorted by depth.
    static std::vector<Camera*> allCameras();
    /// The same list written into `out` (cleared first), so a per-frame caller reuses its storage.
    static void GetAllCameras(std::vector<Camera*>& out);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// World to view space (right-handed, looking down -Z).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    /// Projection x view.
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// x, y in screen pixels; z = world units in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// x, y in 0..1 over the screen; z as above.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// The world point at screen (x, y) and z world units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    /// The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0.f)); }
    Ray ViewportPointToRay(Vec3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> targetTexture_;
};

}  // namespace engine
