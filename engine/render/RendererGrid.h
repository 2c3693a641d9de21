#pragma once
// Where the enabled mesh renderers are, for culling: still renderers sit in the cells of a
// uniform grid (by the centre of their world box), each cell knowing the box around its members,
// so a camera tests a cell's box before any of its members; renderers that moved recently are
// kept in a short list tested one by one. A frame's culling then costs a test per occupied cell,
// plus what lies in the cells the camera sees, plus what moves, not a test per renderer.
//
// Keeping in step. A renderer joins when enabled and leaves when disabled. Its transform tells
// it when it moves (also through a parent); it then goes to the moving list, and back into a
// cell once its box has stayed the same for kSettleGathers gatherings. A change of `size` or of
// the mesh of a still renderer is seen when its old box is next in view, or when it next moves
// or is enabled again; new and moving renderers are looked at every gathering.
//
// Main thread only. Steady frames allocate nothing: cells, lists and the index keep their
// storage; only a cell never used before allocates.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

/// The six planes of a view-projection's frustum (ax + by + cz + d >= 0 inside).
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& viewProjection);
    bool Intersects(const Bounds& b) const {
        for (const Vec4& p : planes) {
            // The box corner furthest along the plane normal.
            const Vec3 corner(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                              p.z >= 0 ? b.max.z : b.min.z);
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0.f) return false;
        }
        return true;
    }
};

class RendererGrid {
public:
    /// Edge of a cell, world units.
    static constexpr float kCellSize = 16.f;
    /// Gatherings a moved renderer's box must stay the same before it settles into a cell.
    static constexpr int kSettleGathers = 30;

    static RendererGrid& Get();

    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    /// Its transform changed: it goes to the moving list.
    void MarkMoved(MeshRenderer& r);

    /// Brings new and moved renderers up to date, then appends every enabled renderer whose box
    /// may touch `frustum` to `out` (the caller tests each one's own box).
    void Collect(const Frustum& frustum, std::vector<MeshRenderer*>& out);
    /// The box a collected renderer had when the grid last looked (test this first: reading
    /// the placement costs more).
    static const Bounds& LastBounds(const MeshRenderer& r);
    /// After a collected renderer's placement was read: a still one whose box changed without a
    /// move (its size or mesh) goes to the moving list. True when the box changed.
    bool Check(MeshRenderer& r);

    /// Inspection (tests, benchmarks).
    size_t movingCount() const { return moving_.size(); }
    size_t cellCount() const { return cells_.size(); }

private:
    struct Cell {
        std::vector<MeshRenderer*> items;
        Bounds bounds;
        bool boundsStale = false;
    };
    void Settle();
    void PutInCell(MeshRenderer& r);
    void TakeOut(MeshRenderer& r);
    static std::uint64_t KeyOf(Vec3 p);

    std::vector<Cell> cells_;
    std::unordered_map<std::uint64_t, std::uint32_t> cellIndex_;
    std::vector<MeshRenderer*> moving_;
};

}  // namespace engine
