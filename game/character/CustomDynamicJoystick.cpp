/*
 * Shows the joystick's background only during a press and shifts it after a finger that travels
 * too far. Setup hides it, OnPointerDown places and shows it, HandleInput moves it along with the
 * finger and OnPointerUp hides it again; each of these overrides also calls the base joystick.
 */
#include "game/character/CustomDynamicJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

void CustomDynamicJoystick::Setup() {
    // Passing the field through its own setter turns a negative value assigned directly to it into
    // a positive one.
    SetMoveThreshold(moveThreshold);
    Joystick::Setup();
    if (engine::ui::RectTransform* bg = Background(); bg && bg->gameObject() != gameObject())
        bg->gameObject()->SetActive(false);
}

void CustomDynamicJoystick::OnPointerDown(engine::ui::PointerEventData& eventData) {
    if (engine::ui::RectTransform* bg = Background()) {
        bg->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position));
        bg->gameObject()->SetActive(true);
    }
    // The base handles the press as a drag (the handle jumps to the finger) and then raises
    // its pointer-down callbacks.
    Joystick::OnPointerDown(eventData);
}

void CustomDynamicJoystick::OnPointerUp(engine::ui::PointerEventData& eventData) {
    if (engine::ui::RectTransform* bg = Background(); bg && bg->gameObject() != gameObject())
        bg->gameObject()->SetActive(false);
    Joystick::OnPointerUp(eventData);
}

void CustomDynamicJoystick::HandleInput(float magnitude, engine::Vec2 normalised, engine::Vec2 radius,
                                        const engine::Camera* camera) {
    const float threshold = MoveThreshold();
    if (magnitude > threshold)
        if (engine::ui::RectTransform* bg = Background()) {
            // Only the excess past the threshold moves the background: magnitude 1.5 with
            // threshold 1 shifts it by half a radius along normalised.
            const engine::Vec2 difference = normalised * (magnitude - threshold) * radius;
            bg->SetAnchoredPosition(bg->anchoredPosition() + difference);
        }
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
