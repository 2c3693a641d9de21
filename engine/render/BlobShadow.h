#pragma once
// A soft dark disc on the ground under an object (the character's feet), fading and growing
// with height. The ground is found through a provider the application sets (app/Boot.cpp: a
// downward physics ray); until then the default looks for the highest top of the other mesh
// renderers' bounds under the object, which walks every renderer.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/QuadDrawer.h"

namespace engine {

struct GroundHit {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
};

class BlobShadow : public QuadDrawer {
public:
    /// Disc radius in world units when the object stands on the ground.
    float radius = 0.5f;
    /// Darkness on the ground, 0..1.
    float opacity = 0.5f;
    /// World units above the ground where the shadow has faded out completely.
    float maxHeight = 8.f;
    /// Lift off the ground against z-fighting, world units.
    float groundOffset = 0.02f;

    /// Finds the ground below `origin` within `maxDistance` (downwards).
    using GroundProvider =
        std::function<std::optional<GroundHit>(const BlobShadow& shadow, Vec3 origin, float maxDistance)>;
    /// Replaces how every shadow finds its ground; an empty function restores the default.
    static void SetGroundProvider(GroundProvider provider);
    /// The default: the highest top face of another enabled mesh renderer's world bounds that
    /// lies under `origin` (renderers on this object and its children are skipped).
    static std::optional<GroundHit> GroundFromRendererBounds(const BlobShadow& shadow, Vec3 origin,
                                                             float maxDistance);

    /// The ground under the object now (what the shadow is drawn on), if any.
    std::optional<GroundHit> FindGround() const;

    void AppendQuads(QuadSink& sink) override;
};

}  // namespace engine
