#pragma once
// Places interface elements over points of the 3-D world: projects a world position through the
// camera to the screen, then into an interface rectangle.
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Common/Singleton.h"

namespace engine {
class Camera;
}

namespace OrvikExtension::GUI {

class TransformFollowerUI;

class TransformFollowerManager : public Singleton<TransformFollowerManager> {
public:
    /// Parent of the spawned followers.
    engine::WeakRef<engine::ui::RectTransform> worldFollowerParent;
    engine::WeakRef<engine::ui::Canvas> mainCavas;
    /// The camera projecting world points (the main camera when none is set).
    engine::WeakRef<engine::Camera> _mCamera;

    /// The world position's point inside `UIElementParent` (local units, from its pivot).
    engine::Vec2 GetAnchorPos(engine::ui::RectTransform* UIElementParent, engine::Vec3 worldPosition);
    /// The same point as a world position of the interface (z 0).
    engine::Vec3 GetWorldPos(engine::ui::RectTransform* UIElementParent, engine::Vec3 worldPosition);
    /// A pooled follower under worldFollowerParent, following `target`.
    TransformFollowerUI* SpawnControlPositionUI(const TransformFollowerUI* original,
                                                engine::Transform* target);
};

}  // namespace OrvikExtension::GUI
