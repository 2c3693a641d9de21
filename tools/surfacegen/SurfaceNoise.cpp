/*
 * Builds repeating patterns from one integer hash of lattice points. ValueNoise blends the hashes
 * at a cell's four corners, Fractal sums layers of it, and CellNoise uses the hashes to shift one
 * point per cell before measuring distances. Lattice indices pass through Wrap before hashing,
 * which makes opposite edges match.
 */
#include "tools/surfacegen/SurfaceNoise.h"

#include <algorithm>
#include <cmath>

namespace surfacegen {
namespace {

// The remainder keeps the sign of i, so -1 with period 4 gives -1 and is lifted to 3.
int Wrap(int i, int period) {
    const int m = i % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t) {
    return t * t * (3.f - 2.f * t);
}

}  // namespace

float Hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, and both 0 and 1 can come out.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float u, float v, int periodX, int periodY, std::uint32_t seed) {
    const float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
    // At u = 0.9 with period 4, x0 is 3 and xb wraps to 0, the column at the left edge.
    const int xa = Wrap(x0, periodX), xb = Wrap(x0 + 1, periodX);
    const int ya = Wrap(y0, periodY), yb = Wrap(y0 + 1, periodY);
    const float top = Hash01(xa, ya, seed) + (Hash01(xb, ya, seed) - Hash01(xa, ya, seed)) * tx;
    const float bottom = Hash01(xa, yb, seed) + (Hash01(xb, yb, seed) - Hash01(xa, yb, seed)) * tx;
    return top + (bottom - top) * ty;
}

float Fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0.f, weight = 1.f, total = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(u, v, period, period, seed + static_cast<std::uint32_t>(i) * 101u);
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the sum in 0..1. Needs at
    // least one octave.
    return sum / total;
}

Cells CellNoise(float u, float v, int cells, float jitter, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cells out;
    out.nearest = out.second = 1e9f;
    // The nearest two points lie in this cell or one of its eight neighbours (across the tile's
    // edge, the neighbour is the cell on the far side).
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            const int wx = Wrap(nx, cells), wy = Wrap(ny, cells);
            // The hash takes the wrapped cell but the position the unwrapped one, so a point
            // across the edge keeps its true distance.
            const float px = static_cast<float>(nx) + 0.5f + jitter * (Hash01(wx, wy, seed) - 0.5f);
            const float py = static_cast<float>(ny) + 0.5f + jitter * (Hash01(wx, wy, seed + 7u) - 0.5f);
            const float d = std::hypot(px - x, py - y) / static_cast<float>(cells);
            if (d < out.nearest) {
                // The old nearest moves down to second before it is overwritten.
                out.second = out.nearest;
                out.nearest = d;
                out.cell = wy * cells + wx;
            } else if (d < out.second) {
                out.second = d;
            }
        }
    return out;
}

}  // namespace surfacegen
