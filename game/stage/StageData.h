#pragma once
// One stage: one land of a world. Unlocked (reached) by its land's checkpoint; its asset name is
// also the name of its land template ("StagesNew/" + asset name).
#include "engine/core/Math.h"
#include "game/collection/LockedFeatureData.h"

class StageData : public LockedFeatureData {
public:
    /// World position of the land when it is loaded.
    engine::Vec3 ScenePosition{0.f};
    /// World Euler angles of the land, degrees.
    engine::Vec3 SceneEulerAngles{0.f};

    /// Resource path of its land template.
    std::string LandPath() const { return "StagesNew/" + name(); }
};
