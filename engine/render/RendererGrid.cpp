/*
 * Tracks enabled mesh renderers and hands a camera those it may see. Each renderer carries its own
 * state, slot and last recorded box, so it can be taken out of its list without a search. Collect
 * drives the flow: Settle refreshes the moving list and passes renderers that have come to rest to
 * PutInCell, then the cells are tested against the frustum. MarkMoved and Check send a renderer
 * the other way. A listed renderer must go through TakeOut before it enters another list, because
 * one slot number serves both.
 */
#include "engine/render/RendererGrid.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.min == b.min && a.max == b.max;
}

Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

// The matrix is indexed column first, so each row is gathered across the columns. Inside means -w
// <= x, y, z <= w in clip space: x >= -w becomes row3 + row0 >= 0, and so on. The planes are not
// normalised, which is enough for Intersects because it only looks at the sign.
Frustum::Frustum(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
}

RendererGrid& RendererGrid::Get() {
    // Never destroyed: renderers of scenes torn down at exit still leave it.
    static auto* grid = new RendererGrid();
    return *grid;
}

std::uint64_t RendererGrid::KeyOf(Vec3 p) {
    // 21 bits a coordinate: cells up to a million cells from the origin each way; farther
    // renderers share the edge cells, which is slower but still right.
    constexpr std::int64_t kHalf = 1 << 20;
    // The inner clamp keeps the cast in range for huge floats. For example, -5 gives
    // floor(-0.3125) = -1, stored as 1048575; the offset keeps results non-negative, so the three
    // 21-bit fields cannot overlap.
    const auto axis = [](float v) -> std::uint64_t {
        const float c = std::isfinite(v) ? std::floor(v / kCellSize) : 0.f;
        const std::int64_t i = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::clamp(c, -1e7f, 1e7f)),
                                                        -kHalf, kHalf - 1);
        return static_cast<std::uint64_t>(i + kHalf);
    };
    return axis(p.x) | (axis(p.y) << 21) | (axis(p.z) << 42);
}

void RendererGrid::Add(MeshRenderer& r) {
    if (r.gridState_ != MeshRenderer::GridState::Out) return;
    // New renderers wait in the moving list: whoever made them may still set their size or
    // mesh in the same frame.
    r.gridState_ = MeshRenderer::GridState::Moving;
    r.gridSlot_ = static_cast<std::uint32_t>(moving_.size());
    r.gridStill_ = 0;
    // NaN equals nothing, so the first Settle records the real box and the count starts after
    // that.
    r.gridBounds_ = {Vec3(NAN), Vec3(NAN)};
    moving_.push_back(&r);
}

void RendererGrid::Remove(MeshRenderer& r) {
    TakeOut(r);
}

void RendererGrid::MarkMoved(MeshRenderer& r) {
    if (r.gridState_ != MeshRenderer::GridState::InCell) {
        r.gridStill_ = 0;
        return;
    }
    TakeOut(r);
    r.gridState_ = MeshRenderer::GridState::Moving;
    r.gridSlot_ = static_cast<std::uint32_t>(moving_.size());
    r.gridStill_ = 0;
    moving_.push_back(&r);
}

const Bounds& RendererGrid::LastBounds(const MeshRenderer& r) {
    return r.gridBounds_;
}

bool RendererGrid::Check(MeshRenderer& r) {
    if (r.gridState_ != MeshRenderer::GridState::InCell || SameBounds(r.placement().bounds, r.gridBounds_))
        return false;
    // The old box stays recorded, so the next Settle sees the difference and restarts the count.
    MarkMoved(r);
    return true;
}

// The last entry fills the gap, so its slot has to follow. Emptied cells stay in cells_, because
// cellIndex_ and gridCell_ hold positions in it.
void RendererGrid::TakeOut(MeshRenderer& r) {
    switch (r.gridState_) {
        case MeshRenderer::GridState::Out:
            return;
        case MeshRenderer::GridState::Moving: {
            MeshRenderer* last = moving_.back();
            moving_[r.gridSlot_] = last;
            last->gridSlot_ = r.gridSlot_;
            moving_.pop_back();
            break;
        }
        case MeshRenderer::GridState::InCell: {
            Cell& cell = cells_[r.gridCell_];
            MeshRenderer* last = cell.items.back();
            cell.items[r.gridSlot_] = last;
            last->gridSlot_ = r.gridSlot_;
            cell.items.pop_back();
            cell.boundsStale = true;
            break;
        }
    }
    r.gridState_ = MeshRenderer::GridState::Out;
}

void RendererGrid::PutInCell(MeshRenderer& r) {
    const std::uint64_t key = KeyOf(r.gridBounds_.center());
    auto [it, inserted] = cellIndex_.try_emplace(key, static_cast<std::uint32_t>(cells_.size()));
    if (inserted) cells_.emplace_back();
    Cell& cell = cells_[it->second];
    // An empty cell starts over from this box. A stale cell with members is left for Collect,
    // which rebuilds its box from all of them.
    if (cell.items.empty()) {
        cell.bounds = r.gridBounds_;
        cell.boundsStale = false;
    } else if (!cell.boundsStale) {
        cell.bounds = Union(cell.bounds, r.gridBounds_);
    }
    r.gridState_ = MeshRenderer::GridState::InCell;
    r.gridCell_ = it->second;
    r.gridSlot_ = static_cast<std::uint32_t>(cell.items.size());
    cell.items.push_back(&r);
}

void RendererGrid::Settle() {
    // Walked backwards: a renderer that settles is swapped out with the last one.
    for (size_t i = moving_.size(); i-- > 0;) {
        MeshRenderer& r = *moving_[i];
        const Bounds& now = r.placement().bounds;
        if (SameBounds(now, r.gridBounds_)) {
            if (++r.gridStill_ < kSettleGathers) continue;
            // With five entries, settling i = 2 moves entry 4 into slot 2, and entry 4 has already
            // been handled.
            TakeOut(r);
            PutInCell(r);
            continue;
        }
        r.gridBounds_ = now;
        r.gridStill_ = 0;
    }
}

void RendererGrid::Collect(const Frustum& frustum, std::vector<MeshRenderer*>& out) {
    Settle();
    for (MeshRenderer* r : moving_) out.push_back(r);
    for (Cell& cell : cells_) {
        if (cell.items.empty()) continue;
        if (cell.boundsStale) {
            cell.bounds = cell.items[0]->gridBounds_;
            for (const MeshRenderer* r : cell.items) cell.bounds = Union(cell.bounds, r->gridBounds_);
            cell.boundsStale = false;
        }
        if (!frustum.Intersects(cell.bounds)) continue;
        out.insert(out.end(), cell.items.begin(), cell.items.end());
    }
}

}  // namespace engine
