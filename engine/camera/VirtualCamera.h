#pragma once
// A camera the brain may put on the screen: it computes a wanted pose every frame it is live (or
// blending), and the CameraBrain on the real camera picks the live one and blends between them.
//
// Pose pipeline, per update: body (third-person follow of `follow`, or this object's own
// transform without a follow target) → extensions (collision) → aim (toward `lookAt` when it is
// another object than `follow`; else along the follow target's forward) → lens. The object's own
// transform is then moved to the pose, so it shows where the camera is.
//
// Enabling a camera (again) makes it the newest: among the enabled cameras the brain takes the
// highest priority, and the most recently enabled of equals.
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {

class CameraExtension;

class VirtualCamera : public Component {
public:
    /// Higher wins; equals go to the most recently enabled.
    int priority = 10;
    /// The object the body follows (a pivot inside the character).
    WeakRef<GameObject> follow;
    /// The object the camera aims at; empty or the follow object: aim along the follow's forward.
    WeakRef<GameObject> lookAt;
    ThirdPersonFollowSettings body;
    LensSettings lens;

    Transform* Follow() const { return follow ? follow->transform() : nullptr; }
    void SetFollow(Transform* t) { follow.Reset(t ? t->gameObject() : nullptr); }
    Transform* LookAt() const { return lookAt ? lookAt->transform() : nullptr; }
    void SetLookAt(Transform* t) { lookAt.Reset(t ? t->gameObject() : nullptr); }

    /// The last computed pose.
    const CameraPose& state() const { return state_; }
    /// Computes this frame's pose (the brain calls it for the live and the blending cameras).
    const CameraPose& UpdateCameraState(float dt);
    /// The next update snaps to the target instead of damping toward it.
    void InvalidateState();
    /// Bumped on every enable: the brain sees a re-enabled camera as a new one.
    int activationSerial() const { return activationSerial_; }

    /// Enabled cameras, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraPose state_;
    ThirdPersonFollow follower_;
    /// This object's camera extensions, gathered each update into storage kept between frames.
    std::vector<CameraExtension*> extensions_;
    int activationSerial_ = 0;
};

}  // namespace engine
