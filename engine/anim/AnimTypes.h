#pragma once
// Registration of the animation module's content types (models, animator, IK) and its content
// checks; the app calls it once at start, after the render module's types.
namespace engine {

/// ModelAsset and its structs, ModelInstance, Animator, BipedIK, and validator rules for
/// content/Animations/*.json (animator controllers) and model palettes. Safe to call again.
void RegisterAnimTypes();

}  // namespace engine
