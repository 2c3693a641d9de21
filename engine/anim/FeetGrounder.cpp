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

void FeetGrounder::Bind() {
    bound_ = true;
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
    Animator* animator = GetComponentInParent<Animator>(true);
    animator_.Reset(animator);
    // A BipedIK beside us runs us before the hands; otherwise we follow the animator's pose.
    if (animator && !GetComponent<BipedIK>())
        poseConnection_ = animator->onPoseApplied.Subscribe([this] { Solve(); });
}

void FeetGrounder::OnEnable() {
    pelvis_ = 0.f;
    ConnectAnimator();
}

void FeetGrounder::OnDisable() {
    poseConnection_.Disconnect();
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
            footBefore[l] = legs_[l].joint[2]->position();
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
    if (lowered != 0.f) hipsJoint_->SetPosition(hipsJoint_->position() + up * lowered);
    if (w <= 0.f) return;

    // 3. Each foot onto its ground. The lowered hips took the foot down with the rest of the
    //    leg: a foot whose ground is just there, and flat (or that has no ground), is where the
    //    leg's IK would put it, so it is left as it is.
    for (int l = 0; l < 2; ++l) {
        const float footWeight = found[l] ? w : 0.f;
        const float rise = need[l] * w - lowered;
        if (footWeight <= 0.f || (std::abs(rise) < kSettledFoot && IsFlat(normal[l]))) continue;
        SolveLeg(legs_[l], footBefore[l] + up * (need[l] * w), normal[l], footWeight);
    }
}

void FeetGrounder::SolveLeg(Leg& leg, Vec3 target, Vec3 groundNormal, float footWeight) {
    Transform* root = leg.joint[0];
    Transform* mid = leg.joint[1];
    Transform* end = leg.joint[2];
    const Quat footRotation = end->rotation();
    TwoBoneIKChain chain;
    chain.rootPosition = root->position();
    chain.midPosition = mid->position();
    chain.endPosition = end->position();
    chain.rootRotation = root->rotation();
    chain.midRotation = mid->rotation();
    // Knees bend forward.
    const Vec3 hint = transform()->TransformDirection(Vec3(0, 0, 1));
    const TwoBoneIKResult r = SolveTwoBoneIK(chain, target, footWeight > 0.f ? 1.f : 0.f, hint);
    root->SetRotation(r.rootRotation);
    mid->SetRotation(r.midRotation);
    // The foot keeps its animated world turn, tilted to the slope.
    const Quat tilt = FromTo(Vec3(0, 1, 0), glm::normalize(groundNormal));
    const Quat wanted = Nlerp(footRotation, tilt * footRotation, Clamp01(footRotationWeight) * footWeight);
    end->SetRotation(wanted);
}

}  // namespace engine
