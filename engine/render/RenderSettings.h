#pragma once
// The scene-wide look: the sky drawn behind everything, linear distance fog and the ambient
// light. Game code changes these at run time (a world's theme sets the sky material and the
// fog colour); a scene file sets them in its "sky", "fog" and "lighting" sections
// (SceneRenderSettings.h).
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSettings {
public:
    /// The sky material: a Sky-model material draws its gradient ("_TopColor", "_HorizonColor",
    /// "_BottomColor", "_Exponent"); any other model draws its "_BaseColor" as a solid sky.
    /// Nothing: the default gradient.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    /// Linear fog by distance from the camera; off by default.
    static bool fog();
    static void SetFog(bool enabled);
    static Color fogColor();
    static void SetFogColor(Color color);
    /// World units from the camera where fog begins (default 20).
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    /// World units from the camera where fog is complete (default 120).
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);

    /// Light added to every lit surface (default a soft grey, 0.35).
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    /// Hemisphere ambient: surfaces facing up get `sky`, facing down `ground`, in between a
    /// blend, so the faces of a block read apart even in shade. Replaces the flat ambient.
    static void SetAmbientHemisphere(Color sky, Color ground);
    static bool hasAmbientHemisphere();
    static Color ambientSkyColor();
    static Color ambientGroundColor();

    /// Back to the defaults (new scenes, tests).
    static void Reset();
};

}  // namespace engine
