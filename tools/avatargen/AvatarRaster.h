#pragma once
// A small software rasteriser for record avatars: coloured triangles seen from the front
// three-quarter (the camera turned `yaw` degrees about +Y from the model's front, +Z, and raised
// `pitch` degrees), orthographic, flat shaded by one fixed light, fitted into a square with a
// margin and outlined in a dark rim so the picture reads on any background. Every pixel is the
// average of 4 x 4 samples; the result is the same bytes on every run (no threads, no clock).
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace avatargen {

struct Triangle {
    engine::Vec3 a, b, c;  // world units
    engine::Color color;
};

struct View {
    /// Degrees about +Y from the model's front (+Z) towards its left (+X).
    float yaw = 30.f;
    /// Degrees the camera is raised above the horizon.
    float pitch = 15.f;
    /// Share of the square the model's larger side fills.
    float fill = 0.84f;
    /// Outline width, pixels of the result.
    int outline = 3;
};

/// RGBA8 pixels of a `size` x `size` square, rows top-down; transparent where nothing is drawn.
std::vector<std::uint8_t> RenderAvatar(const std::vector<Triangle>& triangles, int size,
                                       const View& view = {});

}  // namespace avatargen
