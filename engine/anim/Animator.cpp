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
    bound_ = false;
    reported_.clear();
}

void Animator::ReportOnce(int hash, std::string_view name, std::string_view what) const {
    if (std::find(reported_.begin(), reported_.end(), hash) != reported_.end()) return;
    reported_.push_back(hash);
    const std::string objectName = gameObject() ? gameObject()->name() : std::string("?");
    const std::string source =
        machine_.controller() ? machine_.controller()->name : std::string("no controller");
    if (name.empty())
        Log::Error("Animator on '{}' ({}): parameter with hash {} {}", objectName, source, hash, what);
    else
        Log::Error("Animator on '{}' ({}): parameter '{}' {}", objectName, source, name, what);
}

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
    if (p >= 0 && c->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
        return machine_.GetBool(p);
    const int b = ParameterIndex(hash, {}, AnimatorParameterType::Bool);
    return b >= 0 && machine_.GetBool(b);
}
bool Animator::HasParameter(int hash) const {
    const AnimatorController* c = machine_.controller().get();
    return c && c->FindParameter(hash) >= 0;
}

void Animator::Play(int stateHash, float normalizedTime, std::string_view name) {
    const AnimatorController* c = machine_.controller().get();
    const int s = c ? c->FindState(stateHash) : -1;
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
    return c ? c->states[static_cast<size_t>(machine_.currentState())].hash : 0;
}

void Animator::Rebind() {
    Bind(false);
}

void Animator::Bind(bool keepKnownRest) {
    std::vector<BoundJoint> previous;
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
                        j.restRotation = old.restRotation;
                        j.restPosition = old.restPosition;
                    }
        } else {
            missing += missing.empty() ? name : ", " + name;
        }
        joints_.push_back(j);
    }
    if (!missing.empty())
        Log::Warning("Animator on '{}' ({}): joints not found: {}", gameObject()->name(), c->name, missing);
}

int Animator::boundJointCount() const {
    int n = 0;
    for (const BoundJoint& j : joints_) n += j.object ? 1 : 0;
    return n;
}

void Animator::ApplyPose() {
    const size_t n = std::min(pose_.size(), joints_.size());
    for (size_t i = 0; i < n; ++i) {
        BoundJoint& j = joints_[i];
        if (!j.transform || !j.object) continue;
        // One change notice per joint, and none for a joint the pose leaves where it is.
        j.transform->SetLocalPositionAndRotation(j.restPosition + pose_[i].offset,
                                                 j.restRotation * pose_[i].rotation);
    }
}

void Animator::Tick(float dt) {
    if (!machine_.controller()) return;
    if (!bound_) Bind(true);
    if (!sink_) sink_ = [this](std::string_view name) { onAnimationEvent.Invoke(name); };
    machine_.Update(dt * speed, sink_);
    machine_.Evaluate(pose_);
    ApplyPose();
    onPoseApplied.Invoke();
}

void Animator::OnEnable() {
    if (!keepStateOnDisable) machine_.Reset();
}

void Animator::LateUpdate() {
    Tick(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
