#pragma once
// A one-shot goal marker: the first entry of the character plays its effect and sound, hides its
// guide and disables its collider for the rest of the land's life.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

class DestinationC2 : public engine::Component {
public:
    engine::WeakRef<engine::GameObject> guide;
    engine::WeakRef<engine::ParticleSystem> reachParticle;
    std::shared_ptr<engine::AudioClip> reachSound;
    /// Its own collider, taken from the same object when created.
    engine::WeakRef<engine::Collider> _collider;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
