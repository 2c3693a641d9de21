#pragma once
// A box, centred on `center` in the object's space, rotated and scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    /// Centre in the object's space, units before scaling. Default (0, 0, 0).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Full edge lengths in the object's space, units before scaling; each must be > 0.
    /// Default (1, 1, 1).
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size);

    const char* kindName() const override { return "BoxCollider"; }

protected:
    ShapeBuild BuildShape(Vec3 scale) const override;

private:
    Vec3 center_{0.f};
    Vec3 size_{1.f};
};

}  // namespace engine
