#pragma once
// The play view's virtual cameras: two or more third-person cameras that take turns; every
// refocus switches to the next one (the main camera's brain blends between them) and points it
// at the character's pivot. Obstacle avoidance is off during a blend. The field of view follows
// the stored setting ("fov_seting", 0..1 between minFOV and maxFOV).
#include <vector>

#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"
#include "toolkit/Common/Singleton.h"

namespace engine {
class CameraBrain;
class CameraCollider;
class Transform;
class VirtualCamera;
}  // namespace engine

class VirtualCameraControllerW : public OrvikExtension::Singleton<VirtualCameraControllerW> {
public:
    /// The cameras that take turns; at least one.
    std::vector<engine::WeakRef<engine::VirtualCamera>> cameras;
    /// Field of view at setting 0 and at setting 1, degrees.
    float minFOV = 50.f;
    float maxFOV = 75.f;
    /// Third-person follow distance, units.
    static constexpr float kThirdPersonDistance = 10.f;

    engine::VirtualCamera* CurrentCamera() const { return currentCamera.Get(); }
    int CurrentCameraIndex() const { return currentCameraIndex; }
    engine::CameraBrain* MainCamera() const { return mainCamera.Get(); }
    /// The brain's default blend, seconds.
    float TimeChangeCamera() const;

    /// switchCam: the next camera goes live; obstacle avoidance pauses for a blend; the live
    /// camera follows and looks at `target`.
    void SetCameraFollow(engine::Transform* target, bool switchCam);
    /// The main camera shows the live camera at once on its next update: no blend from the old
    /// view and no damping on the way (the character's first placement, far from where the
    /// view starts).
    void CutToCurrent();
    /// Follow distance of every camera: 10 in third person, 0 in first person.
    void ToggleView(bool isThirdPerson);
    /// Lens field of view of every camera, degrees.
    void SetFOV(float value);
    /// The field of view for a setting 0..1.
    void UpdateFovSetting(float percent);

    void Start() override;

protected:
    void SetUp() override;

private:
    engine::WeakRef<engine::CameraBrain> mainCamera;
    engine::WeakRef<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;
    std::vector<engine::WeakRef<engine::CameraCollider>> colliders;
    engine::tween::Tween collidersTween;
};
