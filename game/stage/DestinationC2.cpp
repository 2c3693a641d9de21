/*
 * Waits for a collider tagged Player and plays the arrival once; disabling the collider found in
 * Awake takes the place of a "reached" flag.
 */
#include "game/stage/DestinationC2.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/TagNamesC2.h"
#include "toolkit/Audio/AudioManager.h"

void DestinationC2::Awake() {
    _collider.Reset(GetComponent<engine::Collider>());
}

void DestinationC2::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(TagNamesC2::Player)) return;
    if (engine::ParticleSystem* particle = reachParticle.Get()) particle->Play();
    // Guide, effect and sound are each optional; a missing one does not stop the rest.
    if (engine::GameObject* marker = guide.Get()) marker->SetActive(false);
    if (auto* audio = OrvikExtension::Audio::AudioManager::Ins(); audio && reachSound)
        audio->PlaySFX(reachSound);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}
