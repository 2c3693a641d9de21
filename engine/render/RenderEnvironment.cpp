/*
 * Copies the component's look into the global RenderSettings, replacing the sky, fog and flat
 * ambient set there before.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/render/RenderSettings.h"

namespace engine {

void RenderEnvironment::Apply() const {
    if (skybox) {
        RenderSettings::SetSkybox(skybox);
    } else {
        // A new material is built on each call, so later edits to the sky colours show only after
        // another Apply.
        auto sky = std::make_shared<Material>("Scene Sky", ShadingModel::Sky);
        sky->SetColor(Material::kTopColor, skyTopColor);
        sky->SetColor(Material::kHorizonColor, skyHorizonColor);
        sky->SetColor(Material::kBottomColor, skyBottomColor);
        sky->SetFloat(Material::kExponent, skyExponent);
        RenderSettings::SetSkybox(std::move(sky));
    }
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetAmbientLight(ambientLight);
}

}  // namespace engine
