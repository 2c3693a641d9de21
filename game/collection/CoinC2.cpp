#include "game/collection/CoinC2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/stage/DataManagerW.h"
#include "game/stage/TagNamesC2.h"
#include "toolkit/Audio/AudioManager.h"

void CoinC2::OnTriggerEnter(engine::Collider& other) {
    // Two of the character's colliders may enter in one step: the coin counts once.
    if (collected_ || !other.CompareTag(TagNamesC2::Player)) return;
    collected_ = true;
    gameObject()->SetActive(false);
    if (collectSound)
        if (auto* audio = OrvikExtension::Audio::AudioManager::Ins()) audio->PlaySFX(collectSound);
    if (DataManagerW* data = DataManagerW::Ins()) data->GetCoin(rewardValue, 1);
}

void CoinC2::OnSpawn() {
    RecylableObject::OnSpawn();
    collected_ = false;
}
