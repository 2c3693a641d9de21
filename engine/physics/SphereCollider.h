#pragma once
// A sphere, centred on `center` in the object's space. It stays round: its radius scales with the
// largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    /// Centre in the object's space, units before scaling. Default (0, 0, 0).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Units before scaling; must be > 0. Default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    const char* kindName() const override { return "SphereCollider"; }

protected:
    ShapeBuild BuildShape(Vec3 scale) const override;

private:
    Vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
