#pragma once
// The render module's sample scene, built in code: primitive shapes on a ground, a gradient
// sky with fog, a particle burst, a world-space label and ring, a half-transparent pane, a blob
// shadow, a camera and a sun. Used by the screenshot tests and the render benchmark.
namespace engine {

class Scene;

/// Fills the active scene (it does not clear it) and sets RenderSettings through a
/// RenderEnvironment object.
void BuildSampleScene();

}  // namespace engine
