/*
 * Turns vertex and index lists into a checked mesh with a box around it. Constructors take the
 * next id from a shared atomic counter, and geometry goes in through SetGeometry, which filters
 * the indices, works the bounds out again and raises the version that tells holders of cached data
 * to refresh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<std::uint32_t> g_nextMeshId{1};
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose max over min on x, y and z: i = 5 gives (max.x, min.y,
        // max.z).
        const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Vec3 p = Vec3(m * Vec4(corner, 1.f));
        if (first) {
            // Starting at a real corner keeps the default zero box from pulling the origin into
            // the result.
            out.min = out.max = p;
            first = false;
        } else {
            out.Encapsulate(p);
        }
    }
    return out;
}

void Bounds::Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    // Guard: a triangle list whose indices all name existing vertices.
    const size_t whole = indices.size() - indices.size() % 3;
    std::vector<std::uint32_t> kept;
    kept.reserve(whole);
    // Starts with the partial triangle at the end: 8 indices give whole = 6 and dropped = 2.
    size_t dropped = indices.size() - whole;
    for (size_t i = 0; i < whole; i += 3) {
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size()) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        } else {
            dropped += 3;
        }
    }
    if (dropped > 0)
        Log::Error("Mesh {}: dropped {} indices that name no vertex or end a partial triangle", id_, dropped);

    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    bounds_ = {};
    if (!vertices_.empty()) {
        // Seeded from a vertex for the same reason as in Transformed; a mesh without vertices
        // keeps the zero box.
        bounds_.min = bounds_.max = vertices_[0].position;
        for (const MeshVertex& v : vertices_) bounds_.Encapsulate(v.position);
    }
    // A mesh constructed with geometry is therefore already at version 2.
    ++version_;
}

}  // namespace engine
