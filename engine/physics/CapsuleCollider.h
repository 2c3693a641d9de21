#pragma once
// A capsule along one of the object's axes. `height` is the full length including both caps; a
// height below twice the radius gives a sphere. The radius scales with the larger of the two
// other axes' scale, the height with the capsule axis' scale.
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    /// Centre in the object's space, units before scaling. Default (0, 0, 0).
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    /// Units before scaling; must be > 0. Default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full length including the caps, units before scaling; must be > 0. Default 2.
    float height() const { return height_; }
    void SetHeight(float height);
    /// The object axis the capsule runs along. Default Y.
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    const char* kindName() const override { return "CapsuleCollider"; }

protected:
    ShapeBuild BuildShape(Vec3 scale) const override;

private:
    Vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
