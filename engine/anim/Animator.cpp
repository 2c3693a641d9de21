/*
 * Turns a controller's state machine into joint transforms, one frame at a time. LateUpdate calls
 * Tick, which binds joints if needed, advances the machine, evaluates clip values into pose_,
 * combines them with the rest pose into posed_, lets listeners edit posed_, and then writes it to
 * the transforms. joints_, posed_ and pose_ share one index, a joint's place in the controller's
 * joint table. World values of posed joints are worked out on demand and cached, with freshJoints_
 * telling which caches still hold. Parameter and state calls resolve a hash to an index before
 * they reach the machine.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

}  // namespace

// The path is stored even when loading fails. Load then returns null, and Tick does nothing until
// another controller is set.
void Animator::SetControllerPath(const std::string& path) {
    controllerPath_ = path;
    if (path.empty()) {
        SetController(nullptr);
        return;
    }
    SetController(AnimatorController::Load(path));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    machine_.SetController(std::move(controller));
    // Binding is put off to the next Tick. joints_ is left alone here because Bind(true) takes the
    // known rest poses from it.
    bound_ = false;
    // Mistakes already reported are logged afresh against the new controller.
    reported_.clear();
}

// The hash alone is the key, so a parameter reported as missing is not reported again for a wrong
// type until the controller changes. reported_ is mutable so that the const getters can report
// too.
void Animator::ReportOnce(int hash, std::string_view name, std::string_view what) const {
    if (std::find(reported_.begin(), reported_.end(), hash) != reported_.end()) return;
    reported_.push_back(hash);
    const std::string objectName = gameObject() ? gameObject()->name() : std::string("?");
    const std::string source =
        machine_.controller() ? machine_.controller()->name : std::string("no controller");
    // The getters pass no name, which leaves the hash as the one thing to print.
    if (name.empty())
        Log::Error("Animator on '{}' ({}): parameter with hash {} {}", objectName, source, hash, what);
    else
        Log::Error("Animator on '{}' ({}): parameter '{}' {}", objectName, source, name, what);
}

// Resolves a hash to an index whose type has been checked, or reports and returns -1. Having no
// controller counts as the parameter not existing. Index 0 is valid, so callers test for p >= 0.
int Animator::ParameterIndex(int hash, std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* c = machine_.controller().get();
    const int p = c ? c->FindParameter(hash) : -1;
    if (p < 0) {
        ReportOnce(hash, name, "does not exist");
        return -1;
    }
    const AnimatorParameterType actual = c->parameters[static_cast<size_t>(p)].type;
    if (actual != type) {
        ReportOnce(hash, name, std::string("is a ") + TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return p;
}

void Animator::SetFloat(int hash, float value, std::string_view name) {
    if (int p = ParameterIndex(hash, name, AnimatorParameterType::Float); p >= 0) machine_.SetFloat(p, value);
}
void Animator::SetInteger(int hash, int value, std::string_view name) {
    if (int p = ParameterIndex(hash, name, AnimatorParameterType::Int); p >= 0) machine_.SetInteger(p, value);
}
void Animator::SetBool(int hash, bool value, std::string_view name) {
    if (int p = ParameterIndex(hash, name, AnimatorParameterType::Bool); p >= 0) machine_.SetBool(p, value);
}
void Animator::SetTrigger(int hash, std::string_view name) {
    if (int p = ParameterIndex(hash, name, AnimatorParameterType::Trigger); p >= 0) machine_.SetTrigger(p);
}
void Animator::ResetTrigger(int hash, std::string_view name) {
    if (int p = ParameterIndex(hash, name, AnimatorParameterType::Trigger); p >= 0) machine_.ResetTrigger(p);
}

float Animator::GetFloat(int hash) const {
    const int p = ParameterIndex(hash, {}, AnimatorParameterType::Float);
    return p >= 0 ? machine_.GetFloat(p) : 0.f;
}
int Animator::GetInteger(int hash) const {
    const int p = ParameterIndex(hash, {}, AnimatorParameterType::Int);
    return p >= 0 ? machine_.GetInteger(p) : 0;
}
bool Animator::GetBool(int hash) const {
    const AnimatorController* c = machine_.controller().get();
    const int p = c ? c->FindParameter(hash) : -1;
    // Triggers are looked up first because ParameterIndex accepts a single type and would report a
    // trigger as not being a Bool.
    if (p >= 0 && c->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
        return machine_.GetBool(p);
    const int b = ParameterIndex(hash, {}, AnimatorParameterType::Bool);
    return b >= 0 && machine_.GetBool(b);
}
// Ignores the parameter's type and reports nothing, so it suits asking about optional parameters.
bool Animator::HasParameter(int hash) const {
    const AnimatorController* c = machine_.controller().get();
    return c && c->FindParameter(hash) >= 0;
}

void Animator::Play(int stateHash, float normalizedTime, std::string_view name) {
    const AnimatorController* c = machine_.controller().get();
    const int s = c ? c->FindState(stateHash) : -1;
    // An unknown state leaves the machine as it was. Unlike parameter mistakes, this is logged on
    // each call.
    if (s < 0) {
        Log::Error("Animator on '{}': no state '{}' to play", gameObject()->name(),
                   name.empty() ? std::to_string(stateHash) : std::string(name));
        return;
    }
    machine_.Play(s, normalizedTime);
}

void Animator::CrossFade(int stateHash, float duration, float normalizedTime, std::string_view name) {
    const AnimatorController* c = machine_.controller().get();
    const int s = c ? c->FindState(stateHash) : -1;
    if (s < 0) {
        Log::Error("Animator on '{}': no state '{}' to cross-fade to", gameObject()->name(),
                   name.empty() ? std::to_string(stateHash) : std::string(name));
        return;
    }
    machine_.CrossFade(s, duration, normalizedTime);
}

int Animator::currentStateHash() const {
    const AnimatorController* c = machine_.controller().get();
    // Needs a controller with at least one state. AnimatorController::FromJson ensures that by
    // adding a state when none were read.
    return c ? c->states[static_cast<size_t>(machine_.currentState())].hash : 0;
}

void Animator::Rebind() {
    // Call this while the joints are in their rest pose. If a clip holds a joint at 30 degrees
    // from rest, those 30 degrees become part of the new rest, and the same clip then turns the
    // joint to 60.
    Bind(false);
}

void Animator::Bind(bool keepKnownRest) {
    std::vector<BoundJoint> previous;
    // The old bindings are set aside, not dropped, since their rest poses may be needed below.
    // Without a controller joints_ stays empty.
    previous.swap(joints_);
    bound_ = true;
    const AnimatorController* c = machine_.controller().get();
    if (!c) return;
    std::string missing;
    for (const std::string& name : c->joints.names()) {
        BoundJoint j;
        j.transform = transform()->FindInHierarchy(name);
        if (j.transform) {
            j.object.Reset(j.transform->gameObject());
            j.restRotation = j.transform->localRotation();
            j.restPosition = j.transform->localPosition();
            // A joint this animator has already posed keeps the rest pose it had then.
            if (keepKnownRest)
                for (const BoundJoint& old : previous)
                    if (old.transform == j.transform && old.object) {
                        // The transform now holds the last pose written, so reading it as the rest
                        // would add the animation twice. The old.object test keeps a new transform
                        // at a destroyed one's address from inheriting its rest pose.
                        j.restRotation = old.restRotation;
                        j.restPosition = old.restPosition;
                    }
        } else {
            missing += missing.empty() ? name : ", " + name;
        }
        // Joints that were not found are added too, with a null transform, so that indices keep
        // matching the joint table and pose_.
        joints_.push_back(j);
    }
    ++bindCount_;
    // The pose follows a joint whose parent is posed too, or whose transforms above are not posed
    // at all (then they hold their world values already while the pose is evaluated).
    for (BoundJoint& j : joints_) {
        if (!j.transform) continue;
        for (size_t k = 0; k < joints_.size(); ++k)
            if (joints_[k].transform && joints_[k].transform == j.transform->parent())
                j.parent = static_cast<int>(k);
    }
    for (BoundJoint& j : joints_) {
        if (!j.transform) continue;
        // Climbs to the topmost bound joint of an unbroken chain, then looks for bound joints
        // further up. With Hips bound, Spine unbound and Chest bound, Chest is its own top and
        // finds Hips above it, so it is not followable: Spine's transform won't reflect the new
        // Hips pose until ApplyPose.
        const BoundJoint* top = &j;
        while (top->parent >= 0) top = &joints_[static_cast<size_t>(top->parent)];
        j.followable = true;
        for (const Transform* above = top->transform->parent(); above && j.followable;
             above = above->parent())
            for (const BoundJoint& other : joints_)
                if (other.transform == above) j.followable = false;
    }
    // Past 64 joints every change makes the whole pose stale (no rig of ours comes near).
    for (size_t k = 0; k < joints_.size(); ++k)
        for (int up = static_cast<int>(k); up >= 0; up = joints_[static_cast<size_t>(up)].parent)
            joints_[static_cast<size_t>(up)].subtree |= k < 64 ? std::uint64_t{1} << k : ~std::uint64_t{0};
    // Indices may now stand for other joints, so both the old values and their fresh bits are
    // dropped.
    posed_.assign(joints_.size(), PosedJoint{});
    freshJoints_ = 0;
    if (!missing.empty())
        Log::Warning("Animator on '{}' ({}): joints not found: {}", gameObject()->name(), c->name, missing);
}

int Animator::boundJointCount() const {
    int n = 0;
    for (const BoundJoint& j : joints_) n += j.object ? 1 : 0;
    return n;
}

void Animator::BuildPose() {
    const size_t n = std::min(pose_.size(), joints_.size());
    posed_.resize(joints_.size());
    for (size_t i = 0; i < n; ++i) {
        const BoundJoint& j = joints_[i];
        PosedJoint& p = posed_[i];
        // The offset is added in the parent's space and is not turned by the rest rotation.
        p.localPosition = j.restPosition + pose_[i].offset;
        // The clip's rotation stands on the right, so it turns the joint about its own rest axes.
        p.localRotation = j.restRotation * pose_[i].rotation;
    }
    // World values cached for the last frame no longer match the new local ones.
    freshJoints_ = 0;
}

void Animator::ApplyPose() {
    const size_t n = std::min(pose_.size(), joints_.size());
    for (size_t i = 0; i < n; ++i) {
        BoundJoint& j = joints_[i];
        // object tells whether the joint still exists, and must be tested before the raw transform
        // pointer is used.
        if (!j.transform || !j.object) continue;
        // One change notice per joint, and none for a joint the pose leaves where it is.
        j.transform->SetLocalPositionAndRotation(posed_[i].localPosition, posed_[i].localRotation);
    }
}

// Also gives -1 for an index beyond pose_, since BuildPose fills in no local values there.
int Animator::FindPoseJoint(const Transform* joint) const {
    if (!joint) return -1;
    for (size_t i = 0; i < joints_.size(); ++i) {
        const BoundJoint& j = joints_[i];
        if (j.transform == joint)
            return j.object && j.followable && i < pose_.size() ? static_cast<int>(i) : -1;
    }
    return -1;
}

namespace {
// m * v for the axes and position of a world matrix (its last row 0, 0, 0, 1), summed in the
// order the full 4 x 4 product sums them, so the values come out as the transforms' own.
Vec3 Axes(const glm::mat3& m, Vec3 v) {
    return m[0] * v.x + m[1] * v.y + m[2] * v.z;
}
}  // namespace

// The same arithmetic as the transforms' own (translate * rotate * scale below the parent's
// world matrix), so the values match what the joints read once the pose is written.
const Animator::PosedJoint& Animator::PoseWorld(int joint) const {
    const PosedJoint& p = posed_[static_cast<size_t>(joint)];
    // Joints from 64 on get no bit, so they never count as fresh and are worked out again at each
    // call.
    const std::uint64_t bit = joint < 64 ? std::uint64_t{1} << joint : 0;
    if (freshJoints_ & bit) return p;
    const BoundJoint& j = joints_[static_cast<size_t>(joint)];
    const Quat q = glm::normalize(p.localRotation);
    const glm::mat3 r = glm::mat3_cast(q);
    const Vec3 s = j.transform->localScale();
    // Scaling each column of the rotation gives rotation times scale. The pose holds no scale, so
    // the transform's own is used.
    const Vec3 local[3] = {r[0] * s.x, r[1] * s.y, r[2] * s.z};
    const Vec3 position = p.localPosition + 0.f;  // + 0: a -0 reads +0, as the transforms have it
    glm::mat3 axes;
    Vec3 origin;
    Quat turn;
    if (j.parent >= 0) {
        // Recursion ends at a fresh joint or at the top of the chain. Each joint on the way caches
        // its result, so siblings asked for later reuse it.
        const PosedJoint& parent = PoseWorld(j.parent);
        axes = parent.worldAxes;
        origin = parent.worldPosition;
        turn = parent.worldRotation;
    } else if (const Transform* parent = j.transform->parent()) {
        // This parent is not posed, so its transform can be read directly.
        const Mat4& m = parent->localToWorldMatrix();
        axes = glm::mat3(Vec3(m[0]), Vec3(m[1]), Vec3(m[2]));
        origin = Vec3(m[3]);
        turn = parent->rotation();
    } else {
        p.worldAxes = glm::mat3(local[0], local[1], local[2]);
        p.worldPosition = position;
        p.worldRotation = q;
        freshJoints_ |= bit;
        return p;
    }
    for (int c = 0; c < 3; ++c) p.worldAxes[c] = Axes(axes, local[c]);
    // With the parent at (10, 0, 0) and its axes scaled by 2, a local position of (1, 0, 0) gives
    // (12, 0, 0).
    p.worldPosition = Axes(axes, position) + origin;
    // The rotation is carried separately because worldAxes also contains scale.
    p.worldRotation = glm::normalize(turn * q);
    freshJoints_ |= bit;
    return p;
}

void Animator::MarkPoseStale(int joint) {
    // Joints below keep their local values but move along, so their world values go stale too.
    // With joint 2 below 1 and 1 below 0, joint 1's subtree is binary 110: bits 1 and 2 are
    // cleared and joint 0 stays fresh.
    freshJoints_ &= ~joints_[static_cast<size_t>(joint)].subtree;
}

// The index must come from FindPoseJoint since the last bind, and must not be -1.
Vec3 Animator::PoseJointPosition(int joint) const {
    return PoseWorld(joint).worldPosition;
}

Quat Animator::PoseJointRotation(int joint) const {
    return PoseWorld(joint).worldRotation;
}

void Animator::SetPoseJointPosition(int joint, Vec3 world) {
    const BoundJoint& j = joints_[static_cast<size_t>(joint)];
    Vec3 local = world;
    if (j.parent >= 0) {
        const PosedJoint& parent = PoseWorld(j.parent);
        // The full matrix is rebuilt to be inverted, which undoes the parent's scale as well. With
        // the parent at (10, 0, 0) and axes scaled by 2, world (14, 0, 0) becomes local (2, 0, 0).
        const Mat4 m(Vec4(parent.worldAxes[0], 0.f), Vec4(parent.worldAxes[1], 0.f),
                     Vec4(parent.worldAxes[2], 0.f), Vec4(parent.worldPosition, 1.f));
        local = Vec3(glm::inverse(m) * Vec4(world, 1.f));
    } else if (const Transform* parent = j.transform->parent())
        local = Vec3(parent->worldToLocalMatrix() * Vec4(world, 1.f));
    posed_[static_cast<size_t>(joint)].localPosition = local;
    MarkPoseStale(joint);
}

void Animator::SetPoseJointRotation(int joint, Quat world) {
    const BoundJoint& j = joints_[static_cast<size_t>(joint)];
    world = glm::normalize(world);
    Quat local = world;
    if (j.parent >= 0)
        local = glm::inverse(PoseWorld(j.parent).worldRotation) * world;
    else if (const Transform* parent = j.transform->parent())
        local = glm::inverse(parent->rotation()) * world;
    // Only the local rotation is kept, so turning a parent afterwards turns this joint with it.
    // Solvers that want exact world rotations must set parents before children.
    posed_[static_cast<size_t>(joint)].localRotation = local;
    MarkPoseStale(joint);
}

void Animator::Tick(float dt) {
    // Without a controller none of the events are raised, onPoseApplied included.
    if (!machine_.controller()) return;
    if (!bound_) Bind(true);
    // Built once and reused each frame. It captures this, so it serves this object alone.
    if (!sink_) sink_ = [this](std::string_view name) { onAnimationEvent.Invoke(name); };
    machine_.Update(dt * speed, sink_);
    machine_.Evaluate(pose_);
    // Must come before onPoseEvaluated: it overwrites posed_, and would wipe out changes made by
    // solvers.
    BuildPose();
    onPoseEvaluated.Invoke();
    ApplyPose();
    onPoseApplied.Invoke();
}

void Animator::OnEnable() {
    // Only the machine starts over. The bindings and rest poses are kept.
    if (!keepStateOnDisable) machine_.Reset();
}

void Animator::LateUpdate() {
    Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
