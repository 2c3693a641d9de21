#pragma once
// Registration of the joystick components; the app calls it once at start, after the UI types.
namespace engine::ui {

/// Joystick (the base, usable as it is), JoystickFixed, JoystickFloating and the JoystickAxis enum.
void RegisterJoystickTypes();

}  // namespace engine::ui

namespace engine {
using ui::RegisterJoystickTypes;
}
