#pragma once
// Editor data of a land being laid out: its map root and the objects placed on it. No behaviour
// while the game plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class LevelEditC2 : public engine::Component {
public:
    /// Root of the land's map.
    engine::Transform* map = nullptr;
    /// Objects placed on the map.
    std::vector<engine::WeakRef<engine::GameObject>> levelObjects;
};
