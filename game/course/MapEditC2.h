#pragma once
// Editor data: the templates a map is built from and the folder they come from. No behaviour
// while the game plays.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"

class MapEditC2 : public engine::Component {
public:
    /// Templates offered for building the map.
    std::vector<engine::AssetRef<engine::GameObject>> prefabs;
    /// Content folder the templates come from ("Prefabs/Grounds").
    std::string folder;
};
