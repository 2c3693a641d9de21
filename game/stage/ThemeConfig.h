#pragma once
// A world's look, applied by the gameplay manager whenever a world is loaded.
#include <memory>

#include "engine/core/Color.h"
#include "game/stage/BaseData.h"

namespace engine {
class AudioClip;
class Material;
}  // namespace engine

class ThemeConfig : public BaseData {
public:
    /// Global fog colour.
    engine::Color FogColor = engine::Color::White();
    /// Global sky material (empty: the sky is left as it is).
    std::shared_ptr<engine::Material> SkyboxMaterial;
    /// Material given to the scene's ground renderer (empty: left as it is).
    std::shared_ptr<engine::Material> GroundMaterial;
    /// The world's music loop (empty: the game's default music).
    std::shared_ptr<engine::AudioClip> Music;
};
