#pragma once
// Registration of the render module's content types; the app calls it once at start.
namespace engine {

/// Components MeshRenderer, Camera, Light, ParticleSystem, WorldText, WorldSprite, BlobShadow;
/// the Material asset; image files (png, jpg, tga) as Texture assets; the enums their fields
/// use; and the scene sections "sky", "fog" and "lighting" (see SceneRenderSettings.h).
/// Safe to call more than once.
void RegisterRenderTypes();
/// The TextAnchor enum alone (the interface registers it too, without the rest of rendering).
void RegisterTextAnchor();

}  // namespace engine
