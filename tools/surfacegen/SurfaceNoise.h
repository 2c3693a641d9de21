#pragma once
// Noise that repeats across a tile's edges, so a surface texture drawn from it tiles without a
// seam. Coordinates are in tile units (0..1 across the tile); every pattern has a whole number
// of periods per tile. All of it is integer hashing and float arithmetic, the same on every run.
#include <cstdint>

namespace surfacegen {

/// A hash of a lattice point, 0..1.
float Hash01(int x, int y, std::uint32_t seed);

/// Smooth value noise, 0..1, with `periodX` x `periodY` lattice cells across the tile.
float ValueNoise(float u, float v, int periodX, int periodY, std::uint32_t seed);

/// Octaves of value noise, 0..1: the first with `period` cells across the tile, each next one
/// with twice as many at half the weight.
float Fractal(float u, float v, int period, int octaves, std::uint32_t seed);

/// Distances to the nearest and second-nearest of one jittered point per cell of a `cells` x
/// `cells` grid (in tile units), and which cell the nearest belongs to.
struct Cells {
    float nearest = 0.f, second = 0.f;
    int cell = 0;
    /// How far inside its cell a point is: 0 on the border between two cells.
    float edge() const { return second - nearest; }
};
Cells CellNoise(float u, float v, int cells, float jitter, std::uint32_t seed);

}  // namespace surfacegen
