#pragma once
// A joystick that stays where it is laid out: the base behaviour, nothing more.
#include "engine/ui/Joystick.h"

namespace engine::ui {

class JoystickFixed : public Joystick {};

}  // namespace engine::ui
