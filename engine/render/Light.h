#pragma once
// A directional light (the sun): it shines along its transform's forward. Lit materials use the
// brightest enabled one of the active scene, plus RenderSettings' ambient light.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    /// Multiplies the colour (1 = full sun).
    float intensity = 1.f;
    /// Can be the scene's sun. Off for a light that only cameras naming it use (a preview's).
    bool sceneLight = true;

    /// The brightest enabled scene light of the active scene, or nullptr.
    static Light* Sun();
    static const std::vector<Light*>& enabledLights();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
