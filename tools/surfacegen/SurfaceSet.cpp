#include "tools/surfacegen/SurfaceSet.h"

#include <algorithm>
#include <cmath>

#include "tools/surfacegen/SurfaceNoise.h"

namespace surfacegen {
namespace {

constexpr float kTau = 6.28318530718f;

float Clamp01(float x) {
    return std::clamp(x, 0.f, 1.f);
}
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
float SmoothStep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}
float Frac(float x) {
    return x - std::floor(x);
}

/// Fine even grain: sand, packed earth, painted platforms.
float Grain(float u, float v) {
    const float broad = Fractal(u, v, 4, 3, 11u);
    const float fine = ValueNoise(u, v, 64, 64, 12u);
    return Clamp01(0.84f + 0.08f * broad + 0.09f * (fine - 0.5f) * 2.f);
}

/// Grass seen from above: darker clumps and short blades leaning one way.
float Grass(float u, float v) {
    const float clumps = Fractal(u, v, 4, 3, 21u);
    const float blades = ValueNoise(u, v, 64, 32, 22u);
    const float tips = ValueNoise(u, v, 128, 64, 23u);
    return Clamp01(0.76f + 0.14f * clumps + 0.08f * blades + 0.07f * (tips > 0.72f ? 1.f : 0.f));
}

/// Flagstones: irregular stones with their own tone, dark joints, worn edges.
float Stone(float u, float v) {
    const Cells c = CellNoise(u, v, 4, 0.8f, 31u);
    const float tone = 0.8f + 0.16f * Hash01(c.cell, 0, 32u);
    const float grain = Fractal(u, v, 8, 3, 33u);
    const float bevel = SmoothStep(0.012f, 0.05f, c.edge());
    const float joint = SmoothStep(0.004f, 0.014f, c.edge());
    return Clamp01(Mix(0.5f, tone * (0.88f + 0.12f * bevel) + 0.1f * (grain - 0.5f), joint));
}

/// Wooden planks running across the tile: four boards, each with its own tone, grain and joint.
float Planks(float u, float v) {
    const float rows = v * 4.f;
    const int board = static_cast<int>(std::floor(rows));
    const float across = Frac(rows);
    const float joint = Frac(u + Hash01(board, 0, 41u));
    const int piece = joint < 0.5f ? 0 : 1;  // each board is two pieces in the tile
    const float tone = 0.78f + 0.17f * Hash01(board, piece, 42u);
    // Grain: bands along the board, bent by slow noise.
    const float bend = ValueNoise(u, v, 2, 8, 43u);
    const float grain = 0.5f + 0.5f * std::sin(kTau * (v * 24.f + 1.5f * bend));
    const float streak = ValueNoise(u, v, 4, 64, 44u);
    const float gap = SmoothStep(0.f, 0.05f, across) * SmoothStep(0.f, 0.05f, 1.f - across);
    const float ends =
        SmoothStep(0.f, 0.008f, std::min(std::abs(joint - 0.5f), std::min(joint, 1.f - joint)));
    const float wood = tone * (0.86f + 0.08f * grain + 0.08f * streak);
    return Clamp01(Mix(0.42f, wood, gap * ends));
}

/// Metal plates: four panels with seams, a rivet in each corner and brushed streaks.
float MetalPlate(float u, float v) {
    const float pu = Frac(u * 2.f), pv = Frac(v * 2.f);
    const float toSeam = std::min(std::min(pu, 1.f - pu), std::min(pv, 1.f - pv));
    const float brushed = ValueNoise(u, v, 2, 128, 51u);
    float shade = 0.8f + 0.1f * brushed + 0.05f * Fractal(u, v, 4, 2, 52u);
    // A seam is a dark groove with a lit lip on its lower side.
    if (toSeam < 0.012f)
        shade = 0.45f;
    else if (toSeam < 0.022f)
        shade = std::max(shade, 0.97f);
    for (float cu : {0.08f, 0.92f})
        for (float cv : {0.08f, 0.92f}) {
            const float d = std::hypot(pu - cu, pv - cv);
            if (d < 0.035f) shade = Mix(1.f, 0.55f, SmoothStep(0.01f, 0.035f, d));
        }
    return Clamp01(shade);
}

/// Ice: bright, with soft clouding, long streaks and a few thin cracks.
float Ice(float u, float v) {
    const float cloud = Fractal(u, v, 2, 4, 61u);
    const float streak = ValueNoise(Frac(u + v), Frac(u - v), 1, 16, 62u);
    const Cells c = CellNoise(u, v, 3, 0.9f, 63u);
    const float crack = 1.f - SmoothStep(0.f, 0.008f, c.edge());
    return Clamp01(0.86f + 0.08f * cloud + 0.05f * streak - 0.16f * crack);
}

/// Cooled lava: dark crust plates split by bright glowing cracks.
float Cracks(float u, float v) {
    const Cells c = CellNoise(u, v, 5, 0.85f, 71u);
    const float crust = 0.26f + 0.14f * Fractal(u, v, 8, 3, 72u) + 0.08f * Hash01(c.cell, 0, 73u);
    const float glow = 1.f - SmoothStep(0.f, 0.05f, c.edge());
    return Clamp01(Mix(crust, 1.f, glow * glow));
}

/// Snow: soft drifts with a sparkle here and there.
float Snow(float u, float v) {
    const float drift = Fractal(u, v, 2, 4, 81u);
    const float sparkle =
        Hash01(static_cast<int>(u * 128.f), static_cast<int>(v * 128.f), 82u) > 0.992f ? 1.f : 0.f;
    return Clamp01(0.84f + 0.1f * drift + 0.12f * sparkle);
}

}  // namespace

std::vector<SurfaceDef> CourseSurfaces() {
    return {{"Grain", Grain},           {"Grass", Grass}, {"Stone", Stone},   {"Planks", Planks},
            {"MetalPlate", MetalPlate}, {"Ice", Ice},     {"Cracks", Cracks}, {"Snow", Snow}};
}

}  // namespace surfacegen
