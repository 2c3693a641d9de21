#pragma once
// A joystick that stays where it is laid out.
#include "engine/ui/Joystick.h"

class FixedJoystick : public engine::ui::Joystick {};
