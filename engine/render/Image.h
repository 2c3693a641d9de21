#pragma once
// A plain RGBA8 picture with rows top-down, as image files store them (screenshots, read-backs).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at (x, y) with y counted from the bottom row, like screen points.
    Color PixelAtScreenPoint(int x, int y) const;
    /// Writes a PNG; false (and a logged error naming the path) on failure.
    bool WritePng(const std::string& path) const;
};

}  // namespace engine
