#include "game/character/UITouchPanelC2.h"

#include "engine/input/Input.h"
#include "engine/tween/DelayedCall.h"
#include "engine/ui/PointerEventData.h"

namespace {
// Real-time seconds after a disable before the drag ends.
constexpr float kReleaseAfterDisable = 0.1f;
}  // namespace

bool UITouchPanelC2::FindFinger(engine::Vec2& outPosition) const {
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.fingerId == touchedFingerID && touch.phase != engine::TouchPhase::Ended &&
            touch.phase != engine::TouchPhase::Canceled) {
            outPosition = touch.position;
            return true;
        }
    // The mouse when it does not stand in for a finger.
    if (touchedFingerID == engine::ui::PointerEventData::kMouseLeftId && engine::Input::GetMouseButton(0)) {
        outPosition = engine::Input::mousePosition();
        return true;
    }
    return false;
}

void UITouchPanelC2::OnPointerDown(engine::ui::PointerEventData& eventData) {
    resetTouch = true;
    isTouched = true;
    touchedFingerID = eventData.pointerId;
    engine::Vec2 position = eventData.position;
    FindFinger(position);
    lastTouchPosition = engine::Vec3(position, 0.f);
}

void UITouchPanelC2::Update() {
    if (!isTouched) return;
    engine::Vec2 position;
    if (!FindFinger(position)) {
        // Not down now: report nothing, and let the next position seen start afresh rather than
        // turn the gap into one huge drag.
        resetTouch = true;
        return;
    }
    const engine::Vec2 delta = position - engine::Vec2(lastTouchPosition);
    if (glm::length(delta) <= 0.f) return;
    lastTouchPosition = engine::Vec3(position, 0.f);
    if (resetTouch) {
        resetTouch = false;
        return;
    }
    OnChangeInput.Invoke(delta);
}

void UITouchPanelC2::OnPointerUp(engine::ui::PointerEventData&) {
    isTouched = false;
}

void UITouchPanelC2::OnApplicationFocus(bool) {
    isTouched = false;
}

void UITouchPanelC2::OnApplicationPause(bool) {
    isTouched = false;
}

void UITouchPanelC2::OnDisable() {
    // Routines stop with a disabled object, so the delayed release is a real-time delayed call.
    engine::tween::DelayedCall(
        kReleaseAfterDisable, [this] { isTouched = false; }, true)
        .SetTarget(gameObject());
}
