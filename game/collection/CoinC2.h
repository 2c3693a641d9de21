#pragma once
// A coin on a land: the character walking into it collects it once (the coin goes inactive),
// plays collectSound and credits rewardValue coins through the data manager, which lets one
// coin fly into the coin bar. Lands are rebuilt from their templates when their world loads
// again, so collected coins come back then.
#include <memory>

#include "toolkit/Pool/RecylableObject.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

class CoinC2 : public OrvikExtension::RecylableObject {
public:
    /// Coins credited when collected.
    int rewardValue = 1;
    std::shared_ptr<engine::AudioClip> collectSound;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnSpawn() override;
    bool IsCollected() const { return collected_; }

private:
    bool collected_ = false;
};
