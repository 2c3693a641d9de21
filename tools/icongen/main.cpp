// icongen: draws the interface pictures into one atlas and writes a Sprite record for each.
//   icongen [--out DIR]    write DIR/Icons.png and DIR/Sprites/<name>.json (default: content/UI
//                          under the source tree)
//   icongen --check [DIR]  exit 1 when the files in DIR differ from what the generator makes
//   icongen --preview FILE also write the atlas over a dark checkerboard to FILE (for looking)
//
// Each picture is drawn in a 120-pixel square inside a 128-pixel cell, so linear filtering never
// reaches a neighbour; cells fill the atlas row by row from the top-left.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/icongen/IconRaster.h"
#include "tools/icongen/IconSet.h"

namespace {

constexpr int kCell = 128;
constexpr int kDrawn = 120;
constexpr int kColumns = 8;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

struct Output {
    std::string png;
    std::string preview;
    std::vector<std::pair<std::string, std::string>> records;  // file name, JSON text
};

Output Generate() {
    const std::vector<icongen::IconDef> icons = icongen::GameIcons();
    const int rows = static_cast<int>((icons.size() + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = rows * kCell;
    std::vector<std::uint8_t> atlas(static_cast<size_t>(width * height * 4), 0);
    Output out;
    for (size_t i = 0; i < icons.size(); ++i) {
        const icongen::IconDef& def = icons[i];
        icongen::IconRaster raster(kDrawn);
        def.draw(raster);
        const std::vector<std::uint8_t> pixels = raster.Render();
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const int x0 = col * kCell + (kCell - kDrawn) / 2,
                  y0 = row * kCell + (kCell - kDrawn) / 2;  // from the top
        for (int y = 0; y < kDrawn; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y * kDrawn * 4)], kDrawn * 4,
                        &atlas[static_cast<size_t>(((y0 + y) * width + x0) * 4)]);
        // Sprite rectangles count from the texture's lower-left corner.
        const int rx = x0 + def.inset, ry = height - (y0 + kDrawn) + def.inset, size = kDrawn - 2 * def.inset;
        std::ostringstream json;
        json << "{\n  \"type\": \"Sprite\",\n  \"texture\": \"UI/Icons\",\n  \"rect\": [" << rx << ", " << ry
             << ", " << size << ", " << size << "]";
        if (def.border != engine::Vec4(0.f))
            json << ",\n  \"border\": [" << Number(def.border.x) << ", " << Number(def.border.y) << ", "
                 << Number(def.border.z) << ", " << Number(def.border.w) << "]";
        json << "\n}\n";
        out.records.emplace_back(def.name + ".json", json.str());
    }
    stbi_write_png_to_func(AppendBytes, &out.png, width, height, 4, atlas.data(), width * 4);

    // The preview: every picture over a dark checkerboard, so white shapes can be seen.
    std::vector<std::uint8_t> preview(atlas.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>((y * width + x) * 4);
            const float back = ((x / 16 + y / 16) % 2 == 0) ? 40.f : 64.f;
            const float a = atlas[p + 3] / 255.f;
            for (int c = 0; c < 3; ++c)
                preview[p + static_cast<size_t>(c)] =
                    static_cast<std::uint8_t>(atlas[p + static_cast<size_t>(c)] * a + back * (1.f - a));
            preview[p + 3] = 255;
        }
    stbi_write_png_to_func(AppendBytes, &out.preview, width, height, 4, preview.data(), width * 4);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir = std::filesystem::path(OBBY_SOURCE_DIR) / "content" / "UI";
    bool check = false;
    std::string previewPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--preview" && i + 1 < argc)
            previewPath = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            dir = argv[++i];
        else if (check && arg.rfind("--", 0) != 0)
            dir = arg;
        else {
            std::fprintf(stderr, "usage: icongen [--out DIR] | icongen --check [DIR]\n");
            return 2;
        }
    }
    const Output out = Generate();
    if (!previewPath.empty()) std::ofstream(previewPath, std::ios::binary) << out.preview;
    if (check) {
        int differences = 0;
        if (ReadFile(dir / "Icons.png") != out.png) {
            std::fprintf(stderr, "icongen: %s differs\n", (dir / "Icons.png").c_str());
            ++differences;
        }
        for (const auto& [name, text] : out.records)
            if (ReadFile(dir / "Sprites" / name) != text) {
                std::fprintf(stderr, "icongen: %s differs\n", (dir / "Sprites" / name).c_str());
                ++differences;
            }
        return differences == 0 ? 0 : 1;
    }
    std::filesystem::create_directories(dir / "Sprites");
    std::ofstream(dir / "Icons.png", std::ios::binary) << out.png;
    for (const auto& [name, text] : out.records)
        std::ofstream(dir / "Sprites" / name, std::ios::binary) << text;
    std::printf("icongen: wrote %s and %zu sprite records\n", (dir / "Icons.png").c_str(),
                out.records.size());
    return 0;
}
