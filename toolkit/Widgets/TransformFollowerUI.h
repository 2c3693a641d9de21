#pragma once
// An interface element (pooled) that sits over a point of the 3-D world: every frame, after all
// updates, its anchored position becomes that point's place inside its parent rectangle — the
// target object's current position, or the fixed targetPosition with notFollowByTransform, or
// (100, 100) with neither.
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Pool/RecylableObject.h"

namespace OrvikExtension::GUI {

class TransformFollowerUI : public RecylableObject {
public:
    /// Follow targetPosition instead of the target's position.
    bool notFollowByTransform = false;
    engine::WeakRef<engine::ui::RectTransform> rect;
    /// The followed object.
    engine::WeakRef<engine::GameObject> target;
    /// The rectangle the position is expressed in (the parent's, when it starts).
    engine::WeakRef<engine::ui::RectTransform> parent;
    engine::Vec2 targetAnchorPos{0.f};
    engine::tween::Tween tween;
    /// World position followed with notFollowByTransform.
    engine::Vec3 targetPosition{0.f};

    void Awake() override;
    void Start() override;
    void LateUpdate();

    TransformFollowerUI* SetParent(engine::ui::RectTransform* parentRect);
    /// Follows `targetTransform` and remembers its current position as targetPosition.
    TransformFollowerUI* SetFollowTarget(engine::Transform* targetTransform);
    /// Identity rotation, scale 1.
    TransformFollowerUI* ResetTransform();
    /// One follow step now.
    TransformFollowerUI* ResetPos();
    /// Pops to 1.3 over 0.2 s (in-out sine) / back to 1.
    void ScaleUp();
    void ScaleDown();
    /// atan2(y, x) in degrees.
    static float GetRightZAngle(engine::Vec3 direction);

private:
    void Follow();
    void ScaleTo(float scale);
};

}  // namespace OrvikExtension::GUI
