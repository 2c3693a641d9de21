#pragma once
// A joystick that appears where the finger lands: its background is hidden until a press, moves
// to the press point, and hides again on release. Put it on a large touch area; the background
// is a child of that area.
#include "engine/ui/Joystick.h"

namespace engine::ui {

class JoystickFloating : public Joystick {
public:
    void Setup() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace engine::ui
