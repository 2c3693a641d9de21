/*
 * Binds the demo components and their tunable members to text names in the component registry, so
 * that they can be set up by name. No values are set here: the defaults are the member
 * initialisers in the headers. The names are plain strings, so renaming a C++ member leaves its
 * registered name as it was.
 */
#include "demo/DemoTypes.h"

#include "demo/DemoCharacterController.h"
#include "demo/DemoOrbitPanel.h"
#include "demo/DemoPlatformMover.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Selectable.h"

namespace demo {

void RegisterDemoTypes() {
    engine::ComponentRegistry& r = engine::ComponentRegistry::Get();
    using D = DemoCharacterController;
    // The alias D only shortens the member pointers. Members marked #id are weak references to
    // other objects, not values. The running state, such as the velocity and the climb phase, is
    // private to the class and is not registered.
    r.Register<D>("DemoCharacterController")
        .Field("moveSpeed", &D::moveSpeed, "units per second at full input")
        .Field("jumpHeight", &D::jumpHeight, "units")
        .Field("gravity", &D::gravity, "units per second squared, downward")
        .Field("turnRate", &D::turnRate, "per second")
        .Field("hardLandingSpeed", &D::hardLandingSpeed, "landing faster lands hard, units per second")
        .Field("hardLandingTime", &D::hardLandingTime, "seconds a hard landing holds the character")
        .Field("groundMask", &D::groundMask, "bit mask of the layers walked on")
        .Field("graphic", &D::graphic, "the model object (#id): turned, animated, its hands placed")
        .Field("joystick", &D::joystick, "on-screen stick (#id)")
        .Field("jumpButton", &D::jumpButton, "on-screen jump button (#id)")
        .Field("canClimb", &D::canClimb)
        .Field("climbMask", &D::climbMask, "bit mask of the layers climbed")
        .Field("climbProbeHeight", &D::climbProbeHeight, "units above the feet")
        .Field("climbProbeForward", &D::climbProbeForward, "units in front of the body")
        .Field("climbProbeDistance", &D::climbProbeDistance, "units")
        .Field("climbProbeRadius", &D::climbProbeRadius, "units")
        .Field("climbHandSpacing", &D::climbHandSpacing, "units to each side")
        .Field("climbMaxSlope", &D::climbMaxSlope, "degrees")
        .Field("climbMinHeight", &D::climbMinHeight, "lowest ledge above the feet, units")
        .Field("climbBeginOffset", &D::climbBeginOffset, "units below the ledge top when hanging")
        .Field("climbTime", &D::climbTime, "seconds of the pull-up");
    // pitch and yaw are the same members that dragging writes to, so a value given here is just
    // the starting view. The limits are applied in OnDrag; until the first drag the starting pitch
    // is used as given.
    r.Register<DemoOrbitPanel>("DemoOrbitPanel")
        .Field("pivot", &DemoOrbitPanel::pivot, "object turned by dragging (#id)")
        .Field("degreesPerPixel", &DemoOrbitPanel::degreesPerPixel)
        .Field("minPitch", &DemoOrbitPanel::minPitch, "degrees")
        .Field("maxPitch", &DemoOrbitPanel::maxPitch, "degrees")
        .Field("rotateSpeed", &DemoOrbitPanel::rotateSpeed, "easing rate per second")
        .Field("pitch", &DemoOrbitPanel::pitch, "starting pitch, degrees")
        .Field("yaw", &DemoOrbitPanel::yaw, "starting yaw, degrees");
    // travel is added to the position found in Start, so it is an offset and not a destination. A
    // period of zero or less keeps the platform still.
    r.Register<DemoPlatformMover>("DemoPlatformMover")
        .Field("travel", &DemoPlatformMover::travel, "world offset to the far end, units")
        .Field("period", &DemoPlatformMover::period, "seconds there and back");
}

}  // namespace demo
