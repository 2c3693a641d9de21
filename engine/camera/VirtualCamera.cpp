/*
 * Keeps the list of enabled cameras and computes each camera's pose on request. One pose and one
 * rig pass through the body, extension and aim steps, so the aim is taken from the position the
 * extensions left. Enabling a camera clears its damping, so its first update starts at the target.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

#include "engine/camera/CameraExtension.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> list;
    return list;
}
int nextSerial = 0;
}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return EnabledList();
}

void VirtualCamera::OnEnable() {
    auto& list = EnabledList();
    // Erasing first keeps each camera in the list once and moves a re-enabled one to the back,
    // which holds the enabling order.
    std::erase(list, this);
    list.push_back(this);
    activationSerial_ = ++nextSerial;
    InvalidateState();
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledList(), this);
}

void VirtualCamera::InvalidateState() {
    follower_.Reset();
    for (CameraExtension* ext : gameObject()->GetComponents<CameraExtension>()) ext->ResetState();
}

const CameraPose& VirtualCamera::UpdateCameraState(float dt) {
    // 1. Body.
    CameraPose pose;
    CameraRig rig;
    if (Transform* target = Follow()) {
        const ThirdPersonFollow::Result r =
            follower_.Update(target->position(), target->rotation(), dt, body);
        pose.position = r.position;
        pose.rotation = r.rotation;
        rig.target = r.pivot;
        rig.hand = r.hand;
    } else {
        pose.position = transform()->position();
        pose.rotation = transform()->rotation();
        rig.target = rig.hand = pose.position;
    }

    // 2. Extensions.
    // Gathered first: an extension may add or remove components while it runs.
    extensions_.clear();
    for (const auto& c : gameObject()->components())
        if (auto* ext = dynamic_cast<CameraExtension*>(c.get()); ext) extensions_.push_back(ext);
    // The enabled state is read just before each call, so an extension switched off by an earlier
    // one is skipped.
    for (CameraExtension* ext : extensions_)
        if (ext->isActiveAndEnabled()) ext->PostBody(*this, pose, rig, dt);

    // 3. Aim.
    Transform* aim = LookAt();
    // Aiming at the follow target itself keeps the body's rotation; otherwise a shoulder offset
    // would turn the view inward.
    if (aim && aim != Follow()) {
        const Vec3 toTarget = aim->position() - pose.position;
        // Too close to the aim point there is no usable direction, so the rotation stays as it
        // was.
        if (glm::length(toTarget) > 1e-4f) pose.rotation = LookRotation(toTarget, Vec3(0, 1, 0));
    }

    // 4. Lens.
    pose.lens = lens;
    state_ = pose;
    transform()->SetPositionAndRotation(pose.position, pose.rotation);
    return state_;
}

}  // namespace engine
