/*
 * Turns triangles or primitive parts into a Bullet triangle mesh with a bounding-volume tree, and
 * wraps that tree in a light scaled shape when the collider needs one. Parts are first expanded
 * into triangles, so both setters end in ApplyTriangles, which checks the list, builds the new
 * mesh aside and swaps it in only on success. The mesh data is shared between the collider and its
 * scaled shapes, so a new scale reuses the tree and a replaced mesh outlives the shapes still
 * using it.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ColliderShapes.h"
#include "engine/physics/detail/PhysicsLog.h"

namespace engine {

namespace detail {

/// Bullet's mesh and its bounding-volume tree, built once per triangle set and shared by the
/// scaled shapes that reference it (a replaced mesh lives until the world drops the old shape).
struct TriangleMeshData {
    // Must stay declared before the shape: the shape points into this mesh, and members are
    // destroyed in reverse order, so the shape goes first.
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

class ScaledMeshShape final : public btScaledBvhTriangleMeshShape {
public:
    // Bullet's scaled shape does not own the child shape it is given, so this class holds a
    // reference to the data. The base is initialized before data_, so data is still intact when
    // its shape is read.
    ScaledMeshShape(std::shared_ptr<TriangleMeshData> data, Vec3 scale)
        : btScaledBvhTriangleMeshShape(data->shape.get(), ToBt(scale)), data_(std::move(data)) {}

private:
    std::shared_ptr<TriangleMeshData> data_;
};

constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 6;
constexpr float kPi = 3.14159265358979f;

// Splits a flat four-sided face along a-c. Corners go round the edge, counter-clockwise seen from
// outside, so both triangles get outward normals.
void Quad(std::vector<MeshTriangle>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    out.push_back({a, b, c});
    out.push_back({a, c, d});
}

void AppendBox(std::vector<MeshTriangle>& out) {
    const float h = 0.5f;
    const Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                       {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(out, p[0], p[3], p[2], p[1]);  // -Z
    Quad(out, p[4], p[5], p[6], p[7]);  // +Z
    Quad(out, p[0], p[4], p[7], p[3]);  // -X
    Quad(out, p[1], p[2], p[6], p[5]);  // +X
    Quad(out, p[3], p[7], p[6], p[2]);  // +Y
    Quad(out, p[0], p[1], p[5], p[4]);  // -Y
}

void AppendWedge(std::vector<MeshTriangle>& out) {
    const float h = 0.5f;
    const Vec3 b0{-h, -h, -h}, b1{h, -h, -h}, b2{h, -h, h}, b3{-h, -h, h};  // bottom
    const Vec3 t2{h, h, h}, t3{-h, h, h};                                   // top edge at +Z
    Quad(out, b0, b1, b2, b3);                                              // bottom
    Quad(out, b3, b2, t2, t3);                                              // back (+Z)
    Quad(out, b0, t3, t2, b1);                                              // slope
    out.push_back({b0, b3, t3});                                            // -X side
    out.push_back({b1, t2, b2});                                            // +X side
}

/// A surface of revolution about Y through rings of (radius, y), closed at both ends.
void AppendRevolved(std::vector<MeshTriangle>& out, const std::vector<Vec2>& rings) {
    // Rings must run from bottom to top for the normals to point outward. Each pair of
    // neighbouring rings makes a band of two triangles per segment. Where a ring has radius 0 its
    // two corners coincide, so the triangle with its edge on that ring is left out and the band
    // becomes a fan.
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < kRoundSegments; ++s) {
            const float a0 = 2.f * kPi * static_cast<float>(s) / kRoundSegments;
            const float a1 = 2.f * kPi * static_cast<float>(s + 1) / kRoundSegments;
            auto at = [&](size_t ring, float a) {
                return Vec3(rings[ring].x * std::cos(a), rings[ring].y, rings[ring].x * std::sin(a));
            };
            const Vec3 p00 = at(r, a0), p01 = at(r, a1), p10 = at(r + 1, a0), p11 = at(r + 1, a1);
            if (rings[r].x > 0.f) out.push_back({p00, p10, p01});
            if (rings[r + 1].x > 0.f) out.push_back({p01, p10, p11});
        }
}

void AppendCylinder(std::vector<MeshTriangle>& out) {
    // The two radius 0 rings close the ends as flat discs: 12 triangles below, 24 round the side
    // and 12 on top, 48 in all.
    AppendRevolved(out, {{0.f, -1.f}, {0.5f, -1.f}, {0.5f, 1.f}, {0.f, 1.f}});
}

/// A sphere of radius 0.5 cut at the equator, its halves `stretch` up and down (0: a sphere).
void AppendRoundedCylinder(std::vector<MeshTriangle>& out, float stretch) {
    const int half = kSphereRings / 2;
    std::vector<Vec2> rings;
    for (int i = 0; i <= half; ++i) {
        const float phi = -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / half;
        // Pole radii are set to 0 outright because a rounded cosine may miss it, and
        // AppendRevolved tests for exactly that. With half = 3, ring 1 lies at -60 degrees: radius
        // 0.25, y about -0.433 less the stretch.
        rings.push_back({i == 0 ? 0.f : 0.5f * std::cos(phi), 0.5f * std::sin(phi) - stretch});
    }
    for (int i = 0; i <= half; ++i) {
        const float phi = 0.5f * kPi * static_cast<float>(i) / half;
        rings.push_back({i == half ? 0.f : 0.5f * std::cos(phi), 0.5f * std::sin(phi) + stretch});
    }
    // The equator is listed twice, once per half. With stretch 0.5 the band between the copies is
    // the capsule's straight side; with stretch 0 it is flat, and ApplyTriangles drops its
    // triangles.
    AppendRevolved(out, rings);
}

bool IsFiniteTriangle(const MeshTriangle& t) {
    return IsFinite(t.a) && IsFinite(t.b) && IsFinite(t.c);
}
bool HasArea(const MeshTriangle& t) {
    // The cross product's length is twice the area. Perpendicular legs of 1e-5 give 1e-10 and are
    // kept; legs of 1e-7 give 1e-14 and are not.
    return glm::length(glm::cross(t.b - t.a, t.c - t.a)) > 1e-12f;
}

}  // namespace
}  // namespace detail

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::AppendPartTriangles(const MeshColliderPart& part, std::vector<MeshTriangle>& out) {
    std::vector<MeshTriangle> unit;
    switch (part.shape) {
        case MeshPartShape::Box:
            detail::AppendBox(unit);
            break;
        case MeshPartShape::Wedge:
            detail::AppendWedge(unit);
            break;
        case MeshPartShape::Cylinder:
            detail::AppendCylinder(unit);
            break;
        case MeshPartShape::Sphere:
            detail::AppendRoundedCylinder(unit, 0.f);
            break;
        case MeshPartShape::Capsule:
            detail::AppendRoundedCylinder(unit, 0.5f);
            break;
    }
    const Quat rotation = glm::normalize(part.rotation);
    // Scales along the unit shape's own axes, then rotates, then moves. Unrotated, at x = 5 and
    // scaled by 2 in x, a box's corner at 0.5 lands at 6.
    auto place = [&](Vec3 p) { return part.position + rotation * (p * part.scale); };
    for (const MeshTriangle& t : unit) out.push_back({place(t.a), place(t.b), place(t.c)});
}

void MeshCollider::SetTriangles(std::vector<MeshTriangle> triangles) {
    // A refused list leaves the parts alone, so they still describe the mesh in use.
    if (ApplyTriangles(std::move(triangles))) parts_.clear();
}

bool MeshCollider::ApplyTriangles(std::vector<MeshTriangle> triangles) {
    // Has to run before the area filter: a NaN corner fails the area comparison too, and its
    // triangle would be dropped silently instead of refusing the whole list.
    for (const MeshTriangle& t : triangles)
        if (!detail::IsFiniteTriangle(t)) {
            LogRefused("triangles", Format("with corner {}", detail::Describe(t.a)),
                       "corners must be finite");
            return false;
        }
    std::erase_if(triangles, [](const MeshTriangle& t) { return !detail::HasArea(t); });
    if (triangles.empty()) {
        LogRefused("triangles", "(none with area)", "a mesh needs at least one triangle");
        return false;
    }

    auto data = std::make_shared<detail::TriangleMeshData>();
    for (const MeshTriangle& t : triangles)
        data->mesh.addTriangle(detail::ToBt(t.a), detail::ToBt(t.b), detail::ToBt(t.c),
                               /*removeDuplicates=*/false);
    // The constructor builds the tree from the triangles present now, so they are all added first.
    // It keeps a pointer to the mesh, which stays valid because the data lives on the heap and
    // only its shared_ptr moves.
    data->shape = std::make_unique<btBvhTriangleMeshShape>(&data->mesh, /*useQuantizedAabbCompression=*/true);
    mesh_ = std::move(data);
    triangles_ = std::move(triangles);
    MarkShapeChanged();
    return true;
}

void MeshCollider::SetParts(std::vector<MeshColliderPart> parts) {
    std::vector<MeshTriangle> triangles;
    for (const MeshColliderPart& part : parts) {
        // One bad part refuses the whole list before anything has changed. A non-finite rotation
        // is caught later, as non-finite corners in ApplyTriangles.
        if (!IsFinite(part.position) || !detail::IsPositiveFinite(part.scale))
            return LogRefused("parts",
                              Format("with a part at {} scaled {}", detail::Describe(part.position),
                                     detail::Describe(part.scale)),
                              "positions must be finite and scales positive");
        AppendPartTriangles(part, triangles);
    }
    if (ApplyTriangles(std::move(triangles))) parts_ = std::move(parts);
}

Collider::ShapeBuild MeshCollider::BuildShape(Vec3 scale) const {
    // An empty result tells the caller there is no shape, either before the first accepted mesh or
    // at an unusable scale. Otherwise the centre is zero, since the triangles are already in the
    // object's space.
    if (!mesh_ || !detail::IsUsableExtent(scale)) return {};
    return {std::make_unique<detail::ScaledMeshShape>(mesh_, scale), Vec3(0.f)};
}

}  // namespace engine
