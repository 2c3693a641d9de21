#pragma once
// A character skin.
#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "game/collection/ShopDataC2.h"

class SkinDataW : public ShopDataC2 {
public:
    /// The character model template worn with this skin (its root carries CharacterModelW).
    engine::AssetRef<engine::GameObject> ModelPrefab;
    /// Progress steps that unlock the skin.
    int TotalUnlockProgress = 1;
};
