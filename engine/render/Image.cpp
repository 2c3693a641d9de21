/*
 * Reads single pixels and writes PNG files from one tightly packed buffer of four bytes per pixel.
 */
#include "engine/render/Image.h"

#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Color Image::PixelAtScreenPoint(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are stored top-down, so y is flipped: with height 4, y = 0 reads row 3. The cast makes
    // the index arithmetic size_t.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Image::WritePng(const std::string& path) const {
    if (empty() || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Image: nothing to write to '{}'", path);
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error("Image: cannot write PNG '{}'", path);
        return false;
    }
    return true;
}

}  // namespace engine
