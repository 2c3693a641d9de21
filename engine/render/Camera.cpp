/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain one shared list, from which main and GetAllCameras pick the
 * cameras of the active scene. The conversions all rest on the view and projection matrices,
 * rebuilt from the current transform and fields on each call, so nothing has to be refreshed after
 * a change. Pixel sizes come from the target texture if there is one, else from the screen.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    // Never destroyed: the default scene may disable its cameras after it at exit.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
bool InActiveScene(const Camera* c) {
    return c->gameObject()->scene() == &Scene::Active();
}
}  // namespace

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    // The list holds plain pointers, so a camera has to leave it before it is destroyed.
    std::erase(Enabled(), this);
}

// A tagged camera ends the search at once; otherwise the fallback is the one that was enabled
// first, whatever its depth.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!InActiveScene(c)) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first && !c->targetTexture()) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Enabled())
        if (InActiveScene(c)) out.push_back(c);
    // Insertion sort: stable, in place (no buffer), and the list is a handful of cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j) std::swap(out[j], out[j - 1]);
}

int Camera::pixelWidth() const {
    return targetTexture_ ? targetTexture_->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture_ ? targetTexture_->height() : Screen::height();
}

void Camera::SetTargetSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        targetTexture_.reset();
        return;
    }
    // An unchanged size keeps the existing texture, so setting it repeatedly allocates nothing.
    if (targetTexture_ && targetTexture_->width() == size.x && targetTexture_->height() == size.y) return;
    targetTexture_ = std::make_shared<RenderTexture>(size.x, size.y);
}

glm::ivec2 Camera::targetSize() const {
    return targetTexture_ ? glm::ivec2(targetTexture_->width(), targetTexture_->height()) : glm::ivec2(0);
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Mat4 Camera::worldToCameraMatrix() const {
    // Rigid camera pose (scale ignored), inverted, then Z mirrored into GL's view space.
    const Transform* t = transform();
    const Mat4 pose = glm::translate(Mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    // A point 5 units ahead has z +5 in the camera's own space and -5 after the mirror, which is
    // where the GL projection expects visible points.
    const Mat4 mirrorZ = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));
    return mirrorZ * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // The far plane is kept beyond the near one, since equal planes would make the projection
    // divide by zero.
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // The size is half the height: 5 at an aspect of 2 shows 20 by 10 world units.
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 0.01f, 179.f) * kDeg2Rad;
    return glm::perspective(fov, aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.f);
    // Depth is measured along forward in world units rather than taken from clip space, so it is
    // linear and turns negative behind the camera.
    const float depthAlong = glm::dot(world - transform()->position(), transform()->forward());
    // Points on the camera plane have w = 0 (perspective); keep them finite.
    const float w = std::abs(clip.w) < 1e-8f ? 1e-8f : clip.w;
    const Vec2 ndc = Vec2(clip) / w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depthAlong};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Unproject the point on the near plane and one on the far plane, then walk to depth z.
    const Ray ray = ViewportPointToRay(viewport);
    const float cosine = glm::dot(ray.direction, transform()->forward());
    const Vec3 eye = transform()->position();
    if (orthographic) {
        const float nearDepth = glm::dot(ray.origin - eye, transform()->forward());
        // The ray starts on the near plane, not at the eye: with the near plane at 0.3, a depth of
        // 5 leaves 4.7 to walk.
        return ray.origin + ray.direction * (viewport.z - nearDepth);
    }
    // z is depth along forward, not distance along the ray. A ray 60 degrees off forward has
    // cosine 0.5, so depth 5 lies 10 units away.
    return eye + ray.direction * (viewport.z / std::max(cosine, 1e-6f));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(std::max(pixelWidth(), 1)),
            screen.y / static_cast<float>(std::max(pixelHeight(), 1)), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Mat4 inverse = glm::inverse(viewProjectionMatrix());
    const Vec2 ndc(viewport.x * 2.f - 1.f, viewport.y * 2.f - 1.f);
    // In GL's normalized coordinates z -1 is the near plane and 1 the far plane.
    Vec4 nearPoint = inverse * Vec4(ndc, -1.f, 1.f);
    Vec4 farPoint = inverse * Vec4(ndc, 1.f, 1.f);
    // Dividing by w turns the homogeneous results into world points; under perspective they are
    // wrong without it.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
