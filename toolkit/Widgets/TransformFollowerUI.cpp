/*
 * Recomputes an interface element's anchored position from a world point, using the follower
 * manager for the projection. LateUpdate and ResetPos both go through Follow, which needs rect
 * from Awake and parent from Start or SetParent. The setters return this so that a spawn can chain
 * them.
 */
#include "toolkit/Widgets/TransformFollowerUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "toolkit/Widgets/TransformFollowerManager.h"

namespace OrvikExtension::GUI {

void TransformFollowerUI::Awake() {
    rect.Reset(GetComponent<engine::ui::RectTransform>());
}

void TransformFollowerUI::Start() {
    if (engine::Transform* p = transform()->parent())
        parent.Reset(p->gameObject()->GetComponent<engine::ui::RectTransform>());
}

void TransformFollowerUI::LateUpdate() {
    Follow();
}

void TransformFollowerUI::Follow() {
    engine::ui::RectTransform* r = rect.Get();
    if (!r) return;
    TransformFollowerManager* manager = TransformFollowerManager::Ins();
    engine::ui::RectTransform* area = parent.Get();
    // The fixed position takes precedence over a target. If the manager or the parent rectangle is
    // missing, targetAnchorPos keeps its last value and is applied again.
    if (notFollowByTransform && manager && area) {
        targetAnchorPos = manager->GetAnchorPos(area, targetPosition);
    } else if (engine::GameObject* t = target.Get(); t && manager && area) {
        targetAnchorPos = manager->GetAnchorPos(area, t->transform()->position());
    } else if (!notFollowByTransform && !target) {
        targetAnchorPos = {100.f, 100.f};
    }
    r->SetAnchoredPosition(targetAnchorPos);
}

TransformFollowerUI* TransformFollowerUI::SetParent(engine::ui::RectTransform* parentRect) {
    parent.Reset(parentRect);
    return this;
}

// A null target clears the reference but leaves targetPosition as it was.
TransformFollowerUI* TransformFollowerUI::SetFollowTarget(engine::Transform* targetTransform) {
    target.Reset(targetTransform ? targetTransform->gameObject() : nullptr);
    if (targetTransform) targetPosition = targetTransform->position();
    return this;
}

TransformFollowerUI* TransformFollowerUI::ResetTransform() {
    transform()->SetLocalRotation(engine::IdentityQuat());
    transform()->SetLocalScale(engine::Vec3(1.f));
    return this;
}

TransformFollowerUI* TransformFollowerUI::ResetPos() {
    Follow();
    return this;
}

void TransformFollowerUI::ScaleTo(float scale) {
    // The running tween is killed first, or two would write the same scale.
    tween.Kill();
    tween = engine::tween::Scale(transform(), scale, 0.2f).SetEase(engine::tween::Ease::InOutSine);
}

void TransformFollowerUI::ScaleUp() {
    ScaleTo(1.3f);
}
void TransformFollowerUI::ScaleDown() {
    ScaleTo(1.f);
}

// Ignores z and lies within -180 to 180: (0, 1) gives 90, (-1, 0) gives 180.
float TransformFollowerUI::GetRightZAngle(engine::Vec3 direction) {
    return std::atan2(direction.y, direction.x) * engine::kRad2Deg;
}

}  // namespace OrvikExtension::GUI
