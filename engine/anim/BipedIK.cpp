#include "engine/anim/BipedIK.h"

#include "engine/anim/Animator.h"
#include "engine/anim/JointChain.h"
#include "engine/anim/FeetGrounder.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool SameRotation(Quat a, Quat b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}
}  // namespace

void BipedIK::Bind() {
    bound_ = true;
    const std::string* names[2][3] = {{&leftUpperArm, &leftLowerArm, &leftHandJoint},
                                      {&rightUpperArm, &rightLowerArm, &rightHandJoint}};
    std::string missing;
    for (int l = 0; l < 2; ++l) {
        limbs_[l] = Limb{};
        BindJointChain(transform(), names[l], limbs_[l], missing);
    }
    if (!missing.empty())
        Log::Warning("BipedIK on '{}': joints not found: {}", gameObject()->name(), missing);
}

void BipedIK::Rebind() {
    Bind();
    ConnectAnimator();
}

void BipedIK::ConnectAnimator() {
    poseConnection_.Disconnect();
    Animator* animator = GetComponentInParent<Animator>(true);
    animator_.Reset(animator);
    if (animator) poseConnection_ = animator->onPoseApplied.Subscribe([this] { Solve(); });
}

void BipedIK::OnEnable() {
    ConnectAnimator();
}

void BipedIK::OnDisable() {
    poseConnection_.Disconnect();
    // Hand the joints back as they were animated.
    for (Limb& limb : limbs_) RestoreLimb(limb);
}

void BipedIK::RestoreLimb(Limb& limb) {
    if (limb.wrote && limb.IsValid())
        for (int j = 0; j < 3; ++j)
            // A joint someone else has posed since is theirs: leave it.
            if (SameRotation(limb.joint[j]->localRotation(), limb.written[j]))
                limb.joint[j]->SetLocalRotation(limb.beforeIK[j]);
    limb.wrote = false;
}

void BipedIK::LateUpdate() {
    // With an animator the solve runs right after its pose; on our own we solve here. An
    // animator added after this component is picked up here.
    if (!animator_) ConnectAnimator();
    if (animator_ && animator_->isActiveAndEnabled()) return;
    Solve();
}

void BipedIK::Solve() {
    // The feet first: the hands then reach from where the grounded body is.
    if (FeetGrounder* feet = GetComponent<FeetGrounder>(); feet && feet->isActiveAndEnabled()) feet->Solve();
    if (!bound_) Bind();
    // An animator rewrites the whole pose each frame; without one, our own last writes must be
    // undone first or partial weights would compound.
    const bool restore = !(animator_ && animator_->isActiveAndEnabled());
    SolveLimb(limbs_[0], leftHand, restore);
    SolveLimb(limbs_[1], rightHand, restore);
}

void BipedIK::SolveLimb(Limb& limb, const IKEffector& e, bool restoreOwnWrites) {
    if (!limb.IsValid()) return;
    Transform* root = limb.joint[0];
    Transform* mid = limb.joint[1];
    Transform* end = limb.joint[2];
    if (restoreOwnWrites) RestoreLimb(limb);
    limb.wrote = false;
    const float pw = Clamp01(e.positionWeight), rw = Clamp01(e.rotationWeight);
    if (pw <= 0.f && rw <= 0.f) return;
    for (int j = 0; j < 3; ++j) limb.beforeIK[j] = limb.joint[j]->localRotation();

    if (pw > 0.f) {
        TwoBoneIKChain chain;
        chain.rootPosition = root->position();
        chain.midPosition = mid->position();
        chain.endPosition = end->position();
        chain.rootRotation = root->rotation();
        chain.midRotation = mid->rotation();
        const Vec3 hint = transform()->TransformDirection(bendHint);
        const TwoBoneIKResult r = SolveTwoBoneIK(chain, e.position, pw, hint);
        root->SetRotation(r.rootRotation);
        mid->SetRotation(r.midRotation);
    }
    // Without rotation weight the hand keeps its animated local turn and follows the forearm.
    if (rw > 0.f) {
        const Quat handWorld = Nlerp(end->rotation(), glm::normalize(e.rotation), rw);
        end->SetRotation(handWorld);
    }

    for (int j = 0; j < 3; ++j) limb.written[j] = limb.joint[j]->localRotation();
    limb.wrote = true;
}

}  // namespace engine
