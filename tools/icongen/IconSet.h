#pragma once
// The game's interface pictures: icons (white, shaded in greys so a tint keeps their depth) and
// the plain shapes panels and buttons are made of, each drawn into one atlas cell.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tools/icongen/IconRaster.h"

namespace icongen {

struct IconDef {
    std::string name;
    std::function<void(IconRaster&)> draw;
    /// Nine-slice border in pixels (left, bottom, right, top) for panel shapes; zero for icons.
    engine::Vec4 border{0.f};
    /// Pixels of the drawn square left off each side of the sprite's rectangle (a plain fill
    /// keeps its rectangle away from its soft edge).
    int inset = 0;
};

/// Every picture, in atlas order.
std::vector<IconDef> GameIcons();

}  // namespace icongen
