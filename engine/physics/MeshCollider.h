#pragma once
// A static triangle mesh: level geometry that is neither a box nor a sphere. Give it triangles in
// the object's space, or primitive parts (the same unit shapes the renderer draws), and it follows
// the object's transform and lossy scale like any collider. Triangles are two-sided.
//
// Two mesh colliders never overlap each other (Bullet has no mesh-mesh test), so a trigger mesh
// only sees convex colliders and character controllers.
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct MeshTriangle {
    Vec3 a{0.f}, b{0.f}, c{0.f};
};

/// The unit shapes of parts: Box 1 x 1 x 1; Sphere diameter 1; Capsule height 2 along Y, radius
/// 0.5; Cylinder height 2 along Y, diameter 1; Wedge a ramp in the unit box, full height at +Z,
/// falling to the -Z bottom edge. All centred on the origin.
enum class MeshPartShape { Box, Sphere, Capsule, Cylinder, Wedge };

struct MeshColliderPart {
    MeshPartShape shape = MeshPartShape::Box;
    /// Placement of the unit shape in the object's space.
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    /// Scale of the unit shape; each axis must be > 0.
    Vec3 scale{1.f};
};

namespace detail {
struct TriangleMeshData;
}

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Replaces the mesh. Refused (logged, mesh kept) when empty or when a corner is not finite;
    /// zero-area triangles are dropped.
    void SetTriangles(std::vector<MeshTriangle> triangles);
    const std::vector<MeshTriangle>& triangles() const { return triangles_; }
    /// Replaces the mesh with the triangles of these parts. Refused (logged) like SetTriangles,
    /// and when a part's scale is not positive and finite.
    void SetParts(std::vector<MeshColliderPart> parts);
    /// The parts of the last SetParts (empty after SetTriangles).
    const std::vector<MeshColliderPart>& parts() const { return parts_; }

    const char* kindName() const override { return "MeshCollider"; }

    // Content: a mesh is stored as its parts when it has them, else as its triangles; an empty
    // list read from content means "not given" rather than an empty mesh.
    std::vector<MeshTriangle> authoredTriangles() const {
        return parts_.empty() ? triangles_ : std::vector<MeshTriangle>{};
    }
    void SetAuthoredTriangles(std::vector<MeshTriangle> triangles) {
        if (!triangles.empty()) SetTriangles(std::move(triangles));
    }
    void SetAuthoredParts(std::vector<MeshColliderPart> parts) {
        if (!parts.empty()) SetParts(std::move(parts));
    }

    /// The triangles of one part, appended to `out` (for tools and tests).
    static void AppendPartTriangles(const MeshColliderPart& part, std::vector<MeshTriangle>& out);

protected:
    ShapeBuild BuildShape(Vec3 scale) const override;

private:
    bool ApplyTriangles(std::vector<MeshTriangle> triangles);

    std::vector<MeshTriangle> triangles_;
    std::vector<MeshColliderPart> parts_;
    std::shared_ptr<detail::TriangleMeshData> mesh_;
};

}  // namespace engine
