#pragma once
// Hand IK for a humanoid rig: one two-bone chain per arm (upper arm, forearm, hand, found by name
// among the object's descendants) with an effector each. It solves after the animator has
// written the frame's pose (the Animator on this object or above it raises onPoseApplied);
// without an animator it solves in its own LateUpdate and puts back the pose it changed before
// each solve, so weights below 1 do not creep toward the target frame after frame.
//
// The elbows keep the animated bend plane; a straight arm bends toward `bendHint` (in this
// object's space: down and back by default).
#include <string>

#include "engine/anim/IKEffector.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Animator;

class BipedIK : public Component {
public:
    IKEffector leftHand;
    IKEffector rightHand;
    /// Elbow bend direction for a straight arm, in this object's space.
    Vec3 bendHint{0.f, -1.f, -0.6f};
    std::string leftUpperArm = "LeftUpperArm", leftLowerArm = "LeftLowerArm", leftHandJoint = "LeftHand";
    std::string rightUpperArm = "RightUpperArm", rightLowerArm = "RightLowerArm",
                rightHandJoint = "RightHand";

    IKEffector& GetEffector(IKGoal goal) { return goal == IKGoal::LeftHand ? leftHand : rightHand; }
    /// Solves both arms now (the frame hooks call this; tests and tools may too).
    void Solve();
    /// Finds the joints and the animator again (after the rig changed).
    void Rebind();
    bool isBound() const { return bound_ && limbs_[0].IsValid() && limbs_[1].IsValid(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate();

private:
    struct Limb {
        Transform* joint[3] = {nullptr, nullptr, nullptr};
        WeakRef<GameObject> object[3];
        Quat written[3];   // local rotations this solver wrote last time
        Quat beforeIK[3];  // the local rotations it found before writing them
        bool wrote = false;
        bool IsValid() const { return object[0] && object[1] && object[2]; }
    };
    void Bind();
    void SolveLimb(Limb& limb, const IKEffector& effector, bool restoreOwnWrites);
    static void RestoreLimb(Limb& limb);
    void ConnectAnimator();

    Limb limbs_[2];
    bool bound_ = false;
    WeakRef<Animator> animator_;
    Connection poseConnection_;
};

}  // namespace engine
