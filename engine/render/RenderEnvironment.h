#pragma once
// A scene's sky, fog and ambient light, written to RenderSettings when the component is
// enabled (so a scene file carries its look). Later changes at run time (a world's theme) go
// to RenderSettings directly.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class RenderEnvironment : public Component {
public:
    /// Sky material to use; nothing: a gradient made of the colours below.
    std::shared_ptr<Material> skybox;
    Color skyTopColor{0.25f, 0.52f, 0.92f, 1.f};
    Color skyHorizonColor{0.78f, 0.88f, 0.98f, 1.f};
    Color skyBottomColor{0.42f, 0.45f, 0.5f, 1.f};
    /// Sharpness of the gradient away from the horizon (1 = linear).
    float skyExponent = 1.f;

    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1.f};
    /// World units from the camera.
    float fogStartDistance = 20.f;
    /// World units from the camera.
    float fogEndDistance = 120.f;
    Color ambientLight{0.35f, 0.35f, 0.35f, 1.f};

    /// Writes these values to RenderSettings.
    void Apply() const;
    void OnEnable() override { Apply(); }
};

}  // namespace engine
