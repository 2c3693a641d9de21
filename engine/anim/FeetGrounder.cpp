#include "engine/anim/FeetGrounder.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/anim/JointChain.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
// Up parts of a unit normal above this are flat ground: the foot's tilt onto it is no turn.
constexpr float kFlatNormalY = 1.f - 1e-6f;
// A foot this close to its ground after the hips moved needs no IK, and hips this close to their
// animated height are not moved, units (a tenth of a millimetre: no more than that would change).
constexpr float kSettledFoot = 1e-4f;

bool IsFlat(Vec3 normal) {
    return glm::dot(normal, Vec3(0, 1, 0)) > kFlatNormalY;
}

// The shortest turn from `from` to `to` (unit vectors).
Quat FromTo(Vec3 from, Vec3 to) {
    const float d = glm::dot(from, to);
    if (d > kFlatNormalY) return IdentityQuat();
    return glm::normalize(glm::rotation(from, to));
}
}  // namespace

// The hips and the legs' joints (hips, then each leg's upper, lower and foot) as transforms,
// once the pose is written.
struct FeetGrounder::TransformJoints {
    Transform* joint[7];
    Vec3 Position(int k) const { return joint[k]->position(); }
    Quat Rotation(int k) const { return joint[k]->rotation(); }
    void SetPosition(int k, Vec3 p) { joint[k]->SetPosition(p); }
    void SetRotation(int k, Quat q) { joint[k]->SetRotation(q); }
};

// The same joints in the animator's pose, before it is written.
struct FeetGrounder::PoseJoints {
    Animator* animator;
    const int* index;
    Vec3 Position(int k) const { return animator->PoseJointPosition(index[k]); }
    Quat Rotation(int k) const { return animator->PoseJointRotation(index[k]); }
    void SetPosition(int k, Vec3 p) { animator->SetPoseJointPosition(index[k], p); }
    void SetRotation(int k, Quat q) { animator->SetPoseJointRotation(index[k], q); }
};

void FeetGrounder::Bind() {
    bound_ = true;
    poseBindCount_ = -1;
    const std::string* names[2][3] = {{&leftUpperLeg, &leftLowerLeg, &leftFoot},
                                      {&rightUpperLeg, &rightLowerLeg, &rightFoot}};
    std::string missing;
    for (int l = 0; l < 2; ++l) {
        legs_[l] = Leg{};
        BindJointChain(transform(), names[l], legs_[l], missing);
    }
    hipsJoint_ = transform()->FindInHierarchy(hips);
    hipsObject_.Reset(hipsJoint_ ? hipsJoint_->gameObject() : nullptr);
    if (!hipsJoint_) missing += missing.empty() ? hips : ", " + hips;
    if (!missing.empty())
        Log::Warning("FeetGrounder on '{}': joints not found: {}", gameObject()->name(), missing);
}

void FeetGrounder::ConnectAnimator() {
    poseConnection_.Disconnect();
    appliedConnection_.Disconnect();
    Animator* animator = GetComponentInParent<Animator>(true);
    animator_.Reset(animator);
    if (!animator) return;
    poseConnection_ = animator->onPoseEvaluated.Subscribe([this] { SolveOnPose(); });
    // A BipedIK beside us runs us before the hands; otherwise we follow the written pose (when
    // the animator's pose does not hold our joints).
    if (!GetComponent<BipedIK>()) appliedConnection_ = animator->onPoseApplied.Subscribe([this] { Solve(); });
}

void FeetGrounder::OnEnable() {
    pelvis_ = 0.f;
    ConnectAnimator();
}

void FeetGrounder::OnDisable() {
    poseConnection_.Disconnect();
    appliedConnection_.Disconnect();
}

void FeetGrounder::LateUpdate() {
    if (!animator_) ConnectAnimator();
}

void FeetGrounder::Solve() {
    // Once per frame, whoever asks first.
    if (solvedFrame_ == Time::frameCount()) return;
    solvedFrame_ = Time::frameCount();
    if (!bound_) Bind();
    if (!hipsObject_ || !legs_[0].IsValid() || !legs_[1].IsValid()) return;
    TransformJoints joints{{hipsJoint_, legs_[0].joint[0], legs_[0].joint[1], legs_[0].joint[2],
                            legs_[1].joint[0], legs_[1].joint[1], legs_[1].joint[2]}};
    SolveWith(joints);
}

bool FeetGrounder::SolveOnPose() {
    Animator* animator = animator_.Get();
    if (!animator || solvedFrame_ == Time::frameCount()) return false;
    if (!bound_) Bind();
    if (!hipsObject_ || !legs_[0].IsValid() || !legs_[1].IsValid()) return false;
    if (poseBindCount_ != animator->bindCount()) {
        poseBindCount_ = animator->bindCount();
        const Transform* joints[7] = {hipsJoint_,        legs_[0].joint[0], legs_[0].joint[1],
                                      legs_[0].joint[2], legs_[1].joint[0], legs_[1].joint[1],
                                      legs_[1].joint[2]};
        for (int k = 0; k < 7; ++k) poseJoints_[k] = animator->FindPoseJoint(joints[k]);
        // Our own world values must hold while the pose is still unwritten: not below a joint.
        for (const Transform* t = transform(); t && t != animator->transform(); t = t->parent())
            if (animator->FindPoseJoint(t) >= 0) poseJoints_[0] = -1;
    }
    for (int index : poseJoints_)
        if (index < 0) return false;
    solvedFrame_ = Time::frameCount();
    PoseJoints joints{animator, poseJoints_};
    SolveWith(joints);
    return true;
}

template <class Joints>
void FeetGrounder::SolveWith(Joints& joints) {
    const float w = onGround ? Clamp01(weight) : 0.f;
    const float dt = Time::deltaTime();
    const Vec3 up(0, 1, 0);

    // 1. The ground under each foot, measured from the flat ground the animation stands on (this
    //    object's height): a foot moves by how far its ground differs, so a swinging foot keeps
    //    its swing. Without weight nothing is reached for, so nothing is measured.
    float need[2] = {0.f, 0.f};
    Vec3 normal[2] = {up, up};
    bool found[2] = {false, false};
    Vec3 footBefore[2] = {up, up};
    if (w > 0.f) {
        const float floor = transform()->position().y;
        for (int l = 0; l < 2; ++l) {
            footBefore[l] = joints.Position(3 + 3 * l);
            RaycastHit hit;
            if (Physics::Raycast({footBefore[l].x, floor + maxStep, footBefore[l].z}, -up, 2.f * maxStep,
                                 groundMask, hit)) {
                found[l] = true;
                need[l] = std::clamp(hit.point.y - floor, -maxStep, maxStep);
                normal[l] = hit.normal;
            }
        }
    }

    // 2. The hips come down as far as the lower foot has to reach. An offset too small to see
    //    (feet already on flat ground) leaves the hips and legs as animated.
    const float pelvisTarget = std::min({need[0], need[1], 0.f}) * w;
    pelvis_ += (pelvisTarget - pelvis_) * Clamp01(pelvisSpeed * dt);
    if (w <= 0.f && std::abs(pelvis_) < 1e-6f) pelvis_ = 0.f;
    const float lowered = std::abs(pelvis_) < kSettledFoot ? 0.f : pelvis_;
    if (lowered != 0.f) joints.SetPosition(0, joints.Position(0) + up * lowered);
    if (w <= 0.f) return;

    // 3. Each foot onto its ground. The lowered hips took the foot down with the rest of the
    //    leg: a foot whose ground is just there, and flat (or that has no ground), is where the
    //    leg's IK would put it, so it is left as it is.
    for (int l = 0; l < 2; ++l) {
        const float footWeight = found[l] ? w : 0.f;
        const float rise = need[l] * w - lowered;
        if (footWeight <= 0.f || (std::abs(rise) < kSettledFoot && IsFlat(normal[l]))) continue;
        SolveLeg(joints, l, footBefore[l] + up * (need[l] * w), normal[l], footWeight);
    }
}

template <class Joints>
void FeetGrounder::SolveLeg(Joints& joints, int leg, Vec3 target, Vec3 groundNormal, float footWeight) {
    const int root = 1 + 3 * leg, mid = root + 1, end = root + 2;
    const Quat footRotation = joints.Rotation(end);
    TwoBoneIKChain chain;
    chain.rootPosition = joints.Position(root);
    chain.midPosition = joints.Position(mid);
    chain.endPosition = joints.Position(end);
    chain.rootRotation = joints.Rotation(root);
    chain.midRotation = joints.Rotation(mid);
    // Knees bend forward.
    const Vec3 hint = transform()->TransformDirection(Vec3(0, 0, 1));
    const TwoBoneIKResult r = SolveTwoBoneIK(chain, target, footWeight > 0.f ? 1.f : 0.f, hint);
    joints.SetRotation(root, r.rootRotation);
    joints.SetRotation(mid, r.midRotation);
    // The foot keeps its animated world turn, tilted to the slope.
    const Quat tilt = FromTo(Vec3(0, 1, 0), glm::normalize(groundNormal));
    const Quat wanted = Nlerp(footRotation, tilt * footRotation, Clamp01(footRotationWeight) * footWeight);
    joints.SetRotation(end, wanted);
}

}  // namespace engine
