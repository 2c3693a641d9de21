#pragma once
// Fits a humanoid's animated feet to uneven ground: the animation is authored on flat ground at
// this object's height, so a ray under each foot measures how far the ground there is above or
// below that; a foot over higher ground is lifted by the difference (two-bone IK on the leg, the
// knee bending forward), and when a foot must reach lower ground the hips come down so it can,
// eased over time. Feet are also turned to the ground's slope. Ground more than `maxStep` above
// or below is left alone (a wall, a drop). A foot the lowered hips already put on its flat ground
// (a body standing a controller's skin above the floor) keeps its animated leg: no IK runs for it.
//
// It needs an Animator on this object or above that rewrites the pose every frame (the offsets are
// applied on top of each frame's pose). When the animator poses the hips and legs it solves on the
// pose before it is written (each joint is then written once a frame); otherwise right after the
// pose is written. Either way it runs before a BipedIK on the same object, so the hands reach from
// the lowered body. Clear `onGround`
// while the body is airborne or climbing: the feet then play as animated, no rays are cast, and
// the hips ease back to where the animation holds them.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Animator;

class FeetGrounder : public Component {
public:
    /// Layers the feet stand on (leave the character's own layer out).
    LayerMask groundMask = kAllLayers;
    /// 0..1: share of the correction applied.
    float weight = 1.f;
    /// The body stands on something (its owner clears this in the air and while climbing).
    bool onGround = true;
    /// Highest rise and deepest drop a foot adapts to, units.
    float maxStep = 0.45f;
    /// Rate the hips ease toward their offset, per second.
    float pelvisSpeed = 10.f;
    /// 0..1: how much the feet turn to the ground's slope.
    float footRotationWeight = 1.f;
    std::string hips = "Hips";
    std::string leftUpperLeg = "LeftUpperLeg", leftLowerLeg = "LeftLowerLeg", leftFoot = "LeftFoot";
    std::string rightUpperLeg = "RightUpperLeg", rightLowerLeg = "RightLowerLeg", rightFoot = "RightFoot";

    /// Solves once for this frame (later calls in the same frame do nothing).
    void Solve();
    /// The hips' current vertical offset, units (negative: lowered).
    float pelvisOffset() const { return pelvis_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate();

private:
    struct TransformJoints;
    struct PoseJoints;
    struct Leg {
        Transform* joint[3] = {nullptr, nullptr, nullptr};
        WeakRef<GameObject> object[3];
        bool IsValid() const { return object[0] && object[1] && object[2]; }
    };
    void Bind();
    void ConnectAnimator();
    /// Solves now on the animator's pose when it holds every joint; false when it cannot.
    bool SolveOnPose();
    template <class Joints>
    void SolveWith(Joints& joints);
    template <class Joints>
    void SolveLeg(Joints& joints, int leg, Vec3 target, Vec3 groundNormal, float footWeight);

    Leg legs_[2];
    Transform* hipsJoint_ = nullptr;
    WeakRef<GameObject> hipsObject_;
    bool bound_ = false;
    // The joints' indices in the animator's pose (hips, then each leg's three), for its bind count.
    int poseJoints_[7] = {-1, -1, -1, -1, -1, -1, -1};
    int poseBindCount_ = -1;
    float pelvis_ = 0.f;
    std::int64_t solvedFrame_ = -1;
    WeakRef<Animator> animator_;
    Connection poseConnection_, appliedConnection_;
};

}  // namespace engine
