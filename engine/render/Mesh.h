#pragma once
// A triangle mesh on the CPU side: positions, normals and UVs per vertex, 32-bit indices, and
// its bounds. Backends upload a mesh the first time they draw it (keyed by id) and again when
// its version changes. Front faces wind counter-clockwise about their outward normal
// (cross(b - a, c - a) points out of the solid).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min{0.f}, max{0.f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    /// The world bounds of these local bounds moved by `m` (the box around the moved corners).
    Bounds Transformed(const Mat4& m) const;
    void Encapsulate(Vec3 p);
};

class Mesh {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    /// Replaces the geometry (indices past the vertex count are dropped with a logged error).
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    const Bounds& bounds() const { return bounds_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    /// Unique per mesh for the process' lifetime.
    std::uint32_t id() const { return id_; }
    std::uint32_t version() const { return version_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint32_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
