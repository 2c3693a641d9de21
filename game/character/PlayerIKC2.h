#pragma once
// The character's hands on a ledge: puts the hand targets of the current model's BipedIK and
// eases both hands' weight toward the configured weight (on) or 0 (off).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {
class BipedIK;
struct IKEffector;
}  // namespace engine

enum class IKType { RightHand = 0, LeftHand = 1 };

class PlayerIKC2 : public engine::Component {
public:
    /// The current model's solver (set by the graphic); empty: no hands.
    engine::WeakRef<engine::BipedIK> ik;
    /// Weight of the hands when on, 0..1.
    float handWeight = 1.f;
    /// Rate the weight follows its target, per second.
    float handWeightChange = 12.f;

    float TargetHandWeight() const { return targetHandWeight; }
    float CurrentHandWeight() const { return currentHandWeight; }

    /// The left (LeftHand) or right (any other type) hand's target, if a solver is set.
    void SetIK(IKType type, engine::Vec3 position, engine::Quat rotation);
    engine::IKEffector* GetIKEffector(IKType type) const;
    /// Target weight = handWeight when active, else 0.
    void ToggleHandWeight(bool active) { targetHandWeight = active ? handWeight : 0.f; }
    void SetSolver(engine::BipedIK* solver);

    void Update();

private:
    float targetHandWeight = 0.f;
    float currentHandWeight = 0.f;
};
