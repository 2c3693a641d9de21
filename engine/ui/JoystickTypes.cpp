/*
 * Describes the joystick components and their axis enum to the component registry under string
 * names, with a short help text for each field. The base type carries the whole field list, and
 * the two variants are registered as derived from it.
 */
#include "engine/ui/JoystickTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/JoystickFixed.h"
#include "engine/ui/JoystickFloating.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RegisterJoystickTypes() {
    ComponentRegistry& r = ComponentRegistry::Get();
    r.RegisterEnum<JoystickAxis>("JoystickAxis", {{"Both", JoystickAxis::Both},
                                                  {"Horizontal", JoystickAxis::Horizontal},
                                                  {"Vertical", JoystickAxis::Vertical}});
    // The handle range and dead zone go through their getter and setter, while the other entries
    // read and write the member directly.
    r.Register<Joystick>("Joystick")
        .Field("background", &Joystick::background, "the ring (#id); its half size is the radius")
        .Field("handle", &Joystick::handle, "the knob (#id), a child of the background")
        .Property("handleRange", &Joystick::HandleRange, &Joystick::SetHandleRange, "handle travel, in radii")
        .Property("deadZone", &Joystick::DeadZone, &Joystick::SetDeadZone,
                  "magnitude reading 0, radius units")
        .Field("axisOptions", &Joystick::axisOptions, "Both, Horizontal or Vertical")
        .Field("snapX", &Joystick::snapX, "horizontal value reads -1, 0 or 1")
        .Field("snapY", &Joystick::snapY, "vertical value reads -1, 0 or 1");
    // The variants declare no fields of their own, so naming Joystick as the base is enough.
    r.Register<JoystickFixed, Joystick>("JoystickFixed");
    r.Register<JoystickFloating, Joystick>("JoystickFloating");
}

}  // namespace engine::ui
