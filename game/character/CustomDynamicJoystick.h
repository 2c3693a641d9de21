#pragma once
// A joystick that appears where the thumb lands and whose background trails the finger once
// the handle passes moveThreshold radii, so the handle stays at the rim.
#include "engine/ui/Joystick.h"

class CustomDynamicJoystick : public engine::ui::Joystick {
public:
    /// Handle travel, in radii, beyond which the background follows the finger (absolute value).
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value) { moveThreshold = value < 0.f ? -value : value; }

    void Setup() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    float moveThreshold = 1.f;

protected:
    void HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                     const engine::Camera* camera) override;
};
