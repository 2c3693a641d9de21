#pragma once
// Plays an animator controller on the rig below its object: every frame (LateUpdate, after all
// Update work has set parameters) it advances the state machine, raises animation events,
// evaluates the blended pose, raises onPoseEvaluated (where solvers may still change the pose
// through the PoseJoint calls), writes the pose to the joints (found by name among its
// descendants), each joint once, and then raises onPoseApplied, where IK on the joints runs.
//
// Parameters are set by name or by a hash computed once with Animator::StringToHash. Setting a
// parameter the controller does not declare (or with the wrong kind) is reported once per name
// and otherwise ignored.
//
// Joint rotations of a clip are relative to each joint's rest pose: the local pose the joints
// have when the animator first binds (or on Rebind). Disabling and enabling the animator starts
// it over from the default state with default parameters, unless keepStateOnDisable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/StringHash.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    /// Playback rate multiplier (1 = as authored).
    float speed = 1.f;
    /// Advance in real time (plays on while the time scale is 0). Default: game time.
    bool unscaledTime = false;
    /// Keep the state and parameters across disable/enable. Default: start over on enable.
    bool keepStateOnDisable = false;

    /// Resource path of the controller ("Animations/Character"); setting it loads it (shared).
    const std::string& controllerPath() const { return controllerPath_; }
    void SetControllerPath(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return machine_.controller(); }

    // -- Parameters --------------------------------------------------------------------
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int hash, float value, std::string_view name = {});
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int hash, int value, std::string_view name = {});
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int hash, bool value, std::string_view name = {});
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int hash, std::string_view name = {});
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int hash, std::string_view name = {});
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    /// Also reads whether a trigger is still set.
    bool GetBool(int hash) const;
    bool HasParameter(int hash) const;

    // -- States --------------------------------------------------------------------------
    /// Jumps to the state at once (no blend).
    void Play(std::string_view state, float normalizedTime = 0.f) {
        Play(StringToHash(state), normalizedTime, state);
    }
    void Play(int stateHash, float normalizedTime = 0.f, std::string_view name = {});
    /// Blends from the current pose to the state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, float normalizedTime = 0.f) {
        CrossFade(StringToHash(state), duration, normalizedTime, state);
    }
    void CrossFade(int stateHash, float duration, float normalizedTime = 0.f, std::string_view name = {});

    const std::string& currentStateName() const { return machine_.currentStateName(); }
    int currentStateHash() const;
    bool IsInState(std::string_view state) const { return currentStateHash() == StringToHash(state); }
    /// Unwrapped normalised time of the live state (2.5 = half-way through its third loop).
    double currentNormalizedTime() const { return machine_.currentNormalizedTime(); }
    bool IsInTransition() const { return machine_.isInTransition(); }

    /// Animation events by name, raised during the animator's step.
    Event<std::string_view> onAnimationEvent;
    /// After the pose is evaluated, before it is written: solvers may change it here.
    Event<> onPoseEvaluated;
    /// After the pose is written each frame: IK and other post-animation work.
    Event<> onPoseApplied;

    // -- The pose before it is written (during onPoseEvaluated) -----------------------------
    // World values of a posed joint are worked out from the pose and the joints above it as the
    // transforms would work them out, without writing the transforms; changes are written with
    // the rest of the pose, once.
    /// The bound joint on `joint`, or -1: not bound, gone, or below a joint of the pose through a
    /// transform the pose does not hold (the pose cannot follow it).
    int FindPoseJoint(const Transform* joint) const;
    Vec3 PoseJointPosition(int joint) const;
    Quat PoseJointRotation(int joint) const;
    void SetPoseJointPosition(int joint, Vec3 world);
    void SetPoseJointRotation(int joint, Quat world);
    /// Bumped whenever the joints are bound again (indices from FindPoseJoint change then).
    int bindCount() const { return bindCount_; }

    /// Finds the joints again; their present local pose becomes the rest pose.
    void Rebind();
    /// Joints of the controller found under this object.
    int boundJointCount() const;
    /// Advances by `dt` seconds (before `speed`), writes the pose and raises onPoseApplied.
    void Tick(float dt);
    AnimatorStateMachine& stateMachine() { return machine_; }
    const AnimatorStateMachine& stateMachine() const { return machine_; }

    void OnEnable() override;
    void LateUpdate();

private:
    struct BoundJoint {
        Transform* transform = nullptr;
        WeakRef<GameObject> object;
        Quat restRotation{1.f, 0.f, 0.f, 0.f};
        Vec3 restPosition{0.f};
        /// The bound joint on the transform's parent, or -1 (the parent is not posed).
        int parent = -1;
        /// The pose can work out its world values (see FindPoseJoint).
        bool followable = false;
        /// This joint and the bound joints below it, one bit each (rigs of up to 64 joints).
        std::uint64_t subtree = 0;
    };
    /// One joint of the frame's pose: its local values as they will be written (the rotation
    /// before the transform normalises it) and its world values once worked out.
    struct PosedJoint {
        Vec3 localPosition{0.f};
        Quat localRotation{1.f, 0.f, 0.f, 0.f};
        // The world matrix without its last row (always 0, 0, 0, 1): the turn and scale of the
        // axes, and the position.
        mutable glm::mat3 worldAxes{1.f};
        mutable Vec3 worldPosition{0.f};
        mutable Quat worldRotation{1.f, 0.f, 0.f, 0.f};
    };
    int ParameterIndex(int hash, std::string_view name, AnimatorParameterType type) const;
    void ReportOnce(int hash, std::string_view name, std::string_view what) const;
    void Bind(bool keepKnownRest);
    void BuildPose();
    void ApplyPose();
    const PosedJoint& PoseWorld(int joint) const;
    void MarkPoseStale(int joint);

    AnimatorStateMachine machine_;
    std::string controllerPath_;
    std::vector<BoundJoint> joints_;
    std::vector<PosedJoint> posed_;
    /// Joints of posed_ whose world values are worked out, one bit each (see BoundJoint::subtree).
    mutable std::uint64_t freshJoints_ = 0;
    bool bound_ = false;
    int bindCount_ = 0;
    Pose pose_;
    AnimatorStateMachine::EventSink sink_;
    mutable std::vector<int> reported_;
};

}  // namespace engine
