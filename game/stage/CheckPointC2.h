#pragma once
// The checkpoint at the start of every land. The first time the character enters it, the stage
// is unlocked (reached): the unlock counter grows by one, "reach_Stage" is logged, the effects
// play, and every third reached stage opens the stage-clear screen 0.2 s of real time later. An
// already unlocked checkpoint does nothing on entry. Its trigger must enclose its own position so
// that a character placed here enters it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "game/stage/StageData.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class CheckPointC2 : public engine::Component {
public:
    /// Real-time delay before the stage-clear screen opens, seconds.
    static constexpr float kClearScreenDelay = 0.2f;
    /// Every this many reached stages opens the stage-clear screen.
    static constexpr int kClearScreenEvery = 3;

    /// The stage this checkpoint unlocks.
    std::shared_ptr<StageData> Stage;
    /// Shown only while the stage is unlocked.
    engine::WeakRef<engine::GameObject> checkPointModel;
    /// Played when the stage is reached.
    engine::WeakRef<engine::ParticleSystem> particle;
    std::shared_ptr<engine::AudioClip> reachAudio;
    /// The checkpoint's ground plate.
    engine::WeakRef<engine::MeshRenderer> groundRenderer;
    std::shared_ptr<engine::Material> unlockedGroundMaterial;
    std::shared_ptr<engine::Material> lockedGroundMaterial;

    /// Raised when a stage is reached.
    inline static engine::Event<StageData*> OnUnlockStage;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The look of a reached (true) or not yet reached (false) stage.
    void SetUnlockState(bool isUnlocked);

private:
    void Check();
};
