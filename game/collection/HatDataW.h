#pragma once
// A hat or glasses worn at a slot of the character model.
#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "game/collection/ShopDataC2.h"

enum class HatSlot { Hat = 0, Glass = 1 };

class HatDataW : public ShopDataC2 {
public:
    HatSlot Slot = HatSlot::Hat;
    /// Poolable template spawned at the slot (its root carries RecylableObject).
    engine::AssetRef<engine::GameObject> ModelPrefab;
};
