#pragma once
// The built-in shapes, generated once and shared by every renderer that draws them. Sizes
// follow the common engine defaults so authored scenes read the same:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Capsule   height 2 along Y, radius 0.5, centred
//   Cylinder  height 2 along Y, diameter 1, capped, centred
//   Plane     10 x 10 on Y = 0, facing +Y
//   Quad      1 x 1 in the XY plane, facing -Z (seen by a camera that looks along +Z)
//   Wedge     a ramp in the 1 x 1 x 1 box: full height at +Z, the slope falls to the -Z bottom edge
// UVs run 0..1 over each face with v up.
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad, Wedge };
inline constexpr int kPrimitiveTypeCount = 7;

/// The shared mesh of a primitive (built on first use; thread-safe).
const Mesh& PrimitiveMesh(PrimitiveType type);
std::string_view PrimitiveTypeName(PrimitiveType type);
std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name);

}  // namespace engine
