// surfacegen: draws the course's tileable surface textures into one atlas and writes a
// SurfaceTile record for each, which materials name in their "tile" field.
//   surfacegen [--out DIR]    write DIR/Surfaces.png and DIR/Surfaces/<name>.json (default:
//                             content/Textures under the source tree)
//   surfacegen --check [DIR]  exit 1 when the files in DIR differ from what the generator makes
//
// Each tile is kTile pixels square and repeats across its edges. Its cell in the atlas holds the
// tile with kPadding pixels of its own wrapped edges all round, so a linear or mipmapped fetch
// near the tile's edge reads the tile's other side, never a neighbour: up to mip level
// log2(kPadding), where the padding is one texel wide (the renderer stops there).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tools/common/GeneratorArgs.h"

#include "tools/spriteatlas/SpriteAtlas.h"
#include "tools/surfacegen/SurfaceSet.h"

namespace {

constexpr int kTile = 128;
constexpr int kPadding = 32;
constexpr int kCell = kTile + 2 * kPadding;

/// The tile drawn over its cell: the rows and columns outside the tile repeat it.
std::vector<std::uint8_t> DrawCell(const surfacegen::SurfaceDef& def) {
    std::vector<float> tile(static_cast<size_t>(kTile * kTile));
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            tile[static_cast<size_t>(y * kTile + x)] =
                def.shade((static_cast<float>(x) + 0.5f) / kTile, (static_cast<float>(y) + 0.5f) / kTile);
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kCell * kCell * 4));
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int tx = (x - kPadding + kTile) % kTile, ty = (y - kPadding + kTile) % kTile;
            const float grey = tile[static_cast<size_t>(ty * kTile + tx)];
            const auto byte = static_cast<std::uint8_t>(grey * 255.f + 0.5f);
            std::uint8_t* p = &rgba[static_cast<size_t>((y * kCell + x) * 4)];
            p[0] = p[1] = p[2] = byte;
            p[3] = 255;
        }
    return rgba;
}

spriteatlas::Atlas Generate() {
    std::vector<spriteatlas::Picture> pictures;
    for (const surfacegen::SurfaceDef& def : surfacegen::CourseSurfaces())
        pictures.push_back({def.name, DrawCell(def), kPadding, {}});
    return spriteatlas::Pack(pictures, {.texture = "Textures/Surfaces",
                                        .cell = kCell,
                                        .drawn = kCell,
                                        .columns = 4,
                                        .recordType = "SurfaceTile",
                                        .recordExtra = "\"padding\": " + std::to_string(kPadding)});
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = generator::ParseGeneratorArgs(
        argc, argv, std::filesystem::path(OBBY_SOURCE_DIR) / "content" / "Textures");
    if (!args) {
        std::fprintf(stderr, "usage: surfacegen [--out DIR] | surfacegen --check [DIR]\n");
        return 2;
    }
    const std::filesystem::path& dir = args->dir;
    const bool check = args->check;
    const spriteatlas::Atlas out = Generate();
    const std::filesystem::path pngFile = dir / "Surfaces.png", recordDir = dir / "Surfaces";
    if (check) {
        const auto differ = spriteatlas::Differences(out, pngFile, recordDir);
        for (const std::filesystem::path& file : differ)
            std::fprintf(stderr, "surfacegen: %s differs\n", file.c_str());
        if (!differ.empty())
            std::fprintf(stderr, "surfacegen: run ./build/tools/surfacegen/surfacegen to rewrite\n");
        return differ.empty() ? 0 : 1;
    }
    spriteatlas::Write(out, pngFile, recordDir);
    std::printf("surfacegen: wrote %s and %zu tile records\n", pngFile.c_str(), out.records.size());
    return 0;
}
