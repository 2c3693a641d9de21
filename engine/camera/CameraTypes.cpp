/*
 * Describes the virtual-camera components to the shared component registry, pairing a text name
 * with a member pointer and, for most fields, a help text. Each settings struct is registered
 * ahead of the component that holds it: body and lens before VirtualCamera, collision before
 * CameraCollider. Runtime state, such as the last pose, is not listed.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/VirtualCamera.h"

namespace engine {

void RegisterCameraTypes() {
    // Renaming a member breaks its pointer here at compile time, but the text name beside it has
    // to be changed by hand.
    ComponentRegistry& r = ComponentRegistry::Get();
    using F = ThirdPersonFollowSettings;
    // cameraSide scales the sideways shoulder offset by side * 2 - 1: an offset of 0.4 at side
    // 0.75 gives 0.2. With the default offset of 0 it changes nothing.
    r.RegisterStruct<F>("ThirdPersonFollowSettings")
        .Field("damping", &F::damping,
               "seconds to catch up 99% per axis of the target's space (x side, y up, z forward)")
        .Field("shoulderOffset", &F::shoulderOffset, "target to shoulder, in the target's yaw space, units")
        .Field("verticalArmLength", &F::verticalArmLength, "shoulder up to the hand, units")
        .Field("cameraSide", &F::cameraSide, "0 left shoulder, 0.5 centred, 1 right shoulder")
        .Field("cameraDistance", &F::cameraDistance, "behind the hand, units");
    r.RegisterStruct<LensSettings>("LensSettings")
        .Field("fieldOfView", &LensSettings::fieldOfView, "vertical, degrees")
        .Field("nearClipPlane", &LensSettings::nearClipPlane, "world units")
        .Field("farClipPlane", &LensSettings::farClipPlane, "world units");
    r.Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority, "higher wins; equals go to the most recently enabled")
        .Field("follow", &VirtualCamera::follow, "object the body follows (#id)")
        .Field("lookAt", &VirtualCamera::lookAt, "object aimed at (#id); empty or the follow: its forward")
        .Field("body", &VirtualCamera::body, "third-person follow settings")
        .Field("lens", &VirtualCamera::lens);
    r.Register<CameraBrain>("CameraBrain")
        .Field("defaultBlendTime", &CameraBrain::defaultBlendTime,
               "seconds of a blend between cameras; 0 cuts")
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale, "blend and damp in real time");
    using C = CameraCollisionSettings;
    // With the default times, DampFactor returns 1 on the way in, so the camera jumps to the
    // limit, while the way out takes half a second to cover 99%.
    r.RegisterStruct<C>("CameraCollisionSettings")
        .Field("cameraRadius", &C::cameraRadius, "clearance from walls, units")
        .Field("minimumDistance", &C::minimumDistance, "closest to the target, units")
        .Field("dampingIntoCollision", &C::dampingIntoCollision,
               "seconds to settle when pulled in (0 at once)")
        .Field("dampingFromCollision", &C::dampingFromCollision, "seconds to ease back out");
    r.Register<CameraCollider>("CameraCollider")
        .Field("collideAgainst", &CameraCollider::collideAgainst,
               "bit mask of the layers that block the camera")
        .Field("settings", &CameraCollider::settings);
}

}  // namespace engine
