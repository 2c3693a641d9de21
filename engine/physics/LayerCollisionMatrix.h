#pragma once
// Which layers interact: triggers only see colliders of layers their own layer collides with, and
// a character controller only collides with those layers. Every pair of layers collides unless
// told otherwise. Process-wide, like the layer names (content/config sets it once at start).
#include <cstdint>

#include "engine/core/Layers.h"

namespace engine {

class LayerCollisionMatrix {
public:
    /// Symmetric: (a, b) and (b, a) change together. Layers outside 0..31 are refused (logged).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that `layer` collides with (0 for a layer outside 0..31).
    static LayerMask CollisionMask(int layer);
    /// Every layer collides with every layer again (tests, new runs).
    static void Reset();
    /// Bumped on every change, so the physics world knows to test its trigger pairs afresh.
    static std::uint32_t version();
};

}  // namespace engine
