/*
 * Lays equally sized pictures out on a grid, encodes the sheet as a PNG in memory and builds one
 * JSON record per picture. Pack does all of this without touching the disk. Its Atlas then goes
 * either to Write, which stores it, or to Differences, which compares it byte for byte with the
 * files on disk; neither of them uses the preview.
 */
#include "tools/spriteatlas/SpriteAtlas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace spriteatlas {
namespace {

// Appends rather than assigns, so output that arrives in more than one call stays whole; context
// must point to a std::string.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

Atlas Pack(const std::vector<Picture>& pictures, const Layout& layout) {
    const int count = static_cast<int>(pictures.size());
    const int cell = layout.cell, drawn = layout.drawn;
    // Rounds up: 9 pictures in 8 columns give (9 + 7) / 8 = 2 rows. An empty list still gets one
    // row, so the image never has zero height.
    const int rows = std::max(1, (count + layout.columns - 1) / layout.columns);
    const int width = layout.columns * cell, height = rows * cell;
    std::vector<std::uint8_t> atlas(static_cast<size_t>(width * height * 4), 0);
    Atlas out;
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures[static_cast<size_t>(i)];
        // With cell 128 and drawn 120 the margin is 4, so picture 9 of an 8-column atlas starts at
        // x 132, y 132.
        const int x0 = (i % layout.columns) * cell + (cell - drawn) / 2;
        const int y0 = (i / layout.columns) * cell + (cell - drawn) / 2;  // from the top
        for (int y = 0; y < drawn; ++y)
            std::copy_n(&picture.rgba[static_cast<size_t>(y * drawn * 4)], drawn * 4,
                        &atlas[static_cast<size_t>(((y0 + y) * width + x0) * 4)]);
        // Sprite rectangles count from the texture's lower-left corner.
        const int rx = x0 + picture.inset, ry = height - (y0 + drawn) + picture.inset;
        // The inset comes off both sides: drawn 192 with inset 32 leaves 128. In an atlas 384
        // high, the top row's ry is 384 - 192 + 32 = 224.
        const int size = drawn - 2 * picture.inset;
        std::ostringstream json;
        json << "{\n  \"type\": \"" << layout.recordType << "\",\n  \"texture\": \"" << layout.texture
             << "\",\n  \"rect\": [" << rx << ", " << ry << ", " << size << ", " << size << "]";
        const std::array<float, 4>& b = picture.border;
        if (b != std::array<float, 4>{})
            json << ",\n  \"border\": [" << Number(b[0]) << ", " << Number(b[1]) << ", " << Number(b[2])
                 << ", " << Number(b[3]) << "]";
        // Inserted as it stands, so it must be complete JSON members without a leading comma.
        if (!layout.recordExtra.empty()) json << ",\n  " << layout.recordExtra;
        json << "\n}\n";
        out.records.emplace_back(picture.name + ".json", json.str());
    }
    stbi_write_png_to_func(AppendBytes, &out.png, width, height, 4, atlas.data(), width * 4);

    std::vector<std::uint8_t> preview(atlas.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>((y * width + x) * 4);
            const float back = layout.previewSquares[(x / 16 + y / 16) % 2 == 0 ? 0 : 1];
            const float a = atlas[p + 3] / 255.f;
            // Blends by straight alpha: 0 shows the checkerboard square, 255 the picture's own
            // colour.
            for (size_t c = 0; c < 3; ++c)
                preview[p + c] = static_cast<std::uint8_t>(atlas[p + c] * a + back * (1.f - a));
            preview[p + 3] = 255;
        }
    stbi_write_png_to_func(AppendBytes, &out.preview, width, height, 4, preview.data(), width * 4);
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads only the files the atlas names; other files in recordDir are not reported.
std::vector<std::filesystem::path> Differences(const Atlas& atlas, const std::filesystem::path& pngFile,
                                               const std::filesystem::path& recordDir) {
    std::vector<std::filesystem::path> differ;
    if (ReadFile(pngFile) != atlas.png) differ.push_back(pngFile);
    for (const auto& [name, text] : atlas.records)
        if (ReadFile(recordDir / name) != text) differ.push_back(recordDir / name);
    return differ;
}

void Write(const Atlas& atlas, const std::filesystem::path& pngFile, const std::filesystem::path& recordDir) {
    // Comes first because it also makes missing parents, including the PNG's folder when recordDir
    // lies inside it.
    std::filesystem::create_directories(recordDir);
    std::ofstream(pngFile, std::ios::binary) << atlas.png;
    for (const auto& [name, text] : atlas.records) std::ofstream(recordDir / name, std::ios::binary) << text;
}

}  // namespace spriteatlas
