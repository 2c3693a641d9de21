#pragma once
// The playground's own demo components (not part of the game): a character controller, a camera
// drag panel and a moving platform, over the engine's physics, input, UI and animation.

namespace demo {

/// Registers the demo components with the component registry (once; the app calls it).
void RegisterDemoTypes();

}  // namespace demo
