/*
 * Turns world points into interface positions and spawns pooled followers that use them.
 * GetAnchorPos does the projection, and GetWorldPos builds on its result. A spawned follower calls
 * back into GetAnchorPos as it moves.
 */
#include "toolkit/Widgets/TransformFollowerManager.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "toolkit/Pool/PoolObjects.h"
#include "toolkit/Widgets/TransformFollowerUI.h"

namespace OrvikExtension::GUI {

engine::Vec2 TransformFollowerManager::GetAnchorPos(engine::ui::RectTransform* UIElementParent,
                                                    engine::Vec3 worldPosition) {
    // The main camera is looked up when the reference is empty, then kept for later calls.
    if (!_mCamera) {
        engine::Log::Info("Get cam");
        _mCamera.Reset(engine::Camera::main());
    }
    engine::Camera* cam = _mCamera.Get();
    if (!cam || !UIElementParent) return engine::Vec2(0.f);
    const engine::Vec3 screen = cam->WorldToScreenPoint(worldPosition);
    engine::ui::Canvas* canvas = mainCavas.Get();
    // With no canvas set, or an overlay one, the conversion gets no camera; other render modes
    // need the one that draws them.
    const bool overlay = !canvas || canvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay;
    engine::Vec2 local(0.f);
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        UIElementParent, {screen.x, screen.y}, overlay ? nullptr : cam, local);
    return local;
}

engine::Vec3 TransformFollowerManager::GetWorldPos(engine::ui::RectTransform* UIElementParent,
                                                   engine::Vec3 worldPosition) {
    if (!UIElementParent) return engine::Vec3(0.f);
    const engine::Vec2 local = GetAnchorPos(UIElementParent, worldPosition);
    const engine::Vec3 origin = UIElementParent->transform()->position();
    // The local point is added unscaled: a parent at (400, 300) and a local (10, -20) give (410,
    // 280, 0).
    return {origin.x + local.x, origin.y + local.y, 0.f};
}

TransformFollowerUI* TransformFollowerManager::SpawnControlPositionUI(const TransformFollowerUI* original,
                                                                      engine::Transform* target) {
    if (!original) return nullptr;
    engine::ui::RectTransform* parentRect = worldFollowerParent.Get();
    TransformFollowerUI* follower =
        PoolObjects::Ins()->Spawn(original, parentRect ? parentRect->transform() : transform());
    if (!follower) return nullptr;
    // Target and parent must be set before ResetPos, whose follow step reads both; this places the
    // follower at once rather than at its first LateUpdate.
    return follower->SetFollowTarget(target)->SetParent(parentRect)->ResetTransform()->ResetPos();
}

}  // namespace OrvikExtension::GUI
