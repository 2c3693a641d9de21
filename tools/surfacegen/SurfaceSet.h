#pragma once
// The course's surface textures: grey pictures that repeat across their edges, multiplied in the
// renderer with a material's colour and pattern, so one tile serves every world's palette.
#include <functional>
#include <string>
#include <vector>

namespace surfacegen {

struct SurfaceDef {
    std::string name;
    /// Brightness 0..1 at (u, v), tile units from the top-left (0..1, repeating).
    std::function<float(float u, float v)> shade;
};

/// Every tile, in atlas order.
std::vector<SurfaceDef> CourseSurfaces();

}  // namespace surfacegen
