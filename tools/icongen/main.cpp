// icongen: draws the interface pictures into one atlas and writes a Sprite record for each.
//   icongen [--out DIR]    write DIR/Icons.png and DIR/Sprites/<name>.json (default: content/UI
//                          under the source tree)
//   icongen --check [DIR]  exit 1 when the files in DIR differ from what the generator makes
//   icongen --preview FILE also write the atlas over a dark checkerboard to FILE (for looking)
//
// Each picture is drawn in a 120-pixel square inside a 128-pixel cell, so linear filtering never
// reaches a neighbour; cells fill the atlas row by row from the top-left.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "tools/common/GeneratorArgs.h"

#include "tools/icongen/IconRaster.h"
#include "tools/icongen/IconSet.h"
#include "tools/spriteatlas/SpriteAtlas.h"

namespace {

constexpr int kDrawn = 120;

spriteatlas::Atlas Generate() {
    std::vector<spriteatlas::Picture> pictures;
    for (const icongen::IconDef& def : icongen::GameIcons()) {
        icongen::IconRaster raster(kDrawn);
        def.draw(raster);
        pictures.push_back(
            {def.name, raster.Render(), def.inset, {def.border.x, def.border.y, def.border.z, def.border.w}});
    }
    // The preview lays the pictures over a dark checkerboard, so white shapes can be seen.
    return spriteatlas::Pack(pictures,
                             {.texture = "UI/Icons", .drawn = kDrawn, .previewSquares = {40.f, 64.f}});
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = generator::ParseGeneratorArgs(
        argc, argv, std::filesystem::path(OBBY_SOURCE_DIR) / "content" / "UI", true);
    if (!args) {
        std::fprintf(stderr, "usage: icongen [--out DIR] [--preview FILE] | icongen --check [DIR]\n");
        return 2;
    }
    const std::filesystem::path& dir = args->dir;
    const bool check = args->check;
    const std::string& previewPath = args->previewPath;
    const spriteatlas::Atlas out = Generate();
    if (!previewPath.empty()) std::ofstream(previewPath, std::ios::binary) << out.preview;
    const std::filesystem::path pngFile = dir / "Icons.png", recordDir = dir / "Sprites";
    if (check) {
        const auto differ = spriteatlas::Differences(out, pngFile, recordDir);
        for (const std::filesystem::path& file : differ)
            std::fprintf(stderr, "icongen: %s differs\n", file.c_str());
        return differ.empty() ? 0 : 1;
    }
    spriteatlas::Write(out, pngFile, recordDir);
    std::printf("icongen: wrote %s and %zu sprite records\n", pngFile.c_str(), out.records.size());
    return 0;
}
