// avatargen: draws every skin's, hat's, booster's and vehicle's avatar from the primitive parts
// of the model its record names, into one atlas with a Sprite record per avatar.
//   avatargen [--content DIR]          write DIR/UI/AvatarAtlas.png and DIR/UI/Avatars/<ID>.json
//   avatargen --check [--content DIR]  exit 1 when those files differ from what the models draw,
//                                      or when a record's Avatar is not its own avatar
//   avatargen --preview FILE           also write the atlas over a checkerboard to FILE
//
// Each avatar is drawn in a 120-pixel square inside a 128-pixel cell (linear filtering never
// reaches a neighbour); cells fill the atlas row by row from the top-left. A record names its
// avatar with "Avatar": "UI/Avatars/<its ID>".
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tools/avatargen/AvatarRaster.h"
#include "tools/avatargen/AvatarSet.h"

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

struct Output {
    std::string png;
    std::string preview;
    std::vector<std::pair<std::string, std::string>> records;  // file name, JSON text
};

Output Draw(const std::vector<avatargen::AvatarSubject>& subjects) {
    const int count = static_cast<int>(subjects.size());
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = rows * kCell;
    std::vector<std::uint8_t> atlas(static_cast<size_t>(width * height * 4), 0);
    Output out;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::uint8_t> pixels =
            avatargen::RenderAvatar(subjects[static_cast<size_t>(i)].triangles, kDrawn);
        const int x0 = (i % kColumns) * kCell + (kCell - kDrawn) / 2;
        const int y0 = (i / kColumns) * kCell + (kCell - kDrawn) / 2;  // from the top
        for (int y = 0; y < kDrawn; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y * kDrawn * 4)], kDrawn * 4,
                        &atlas[static_cast<size_t>(((y0 + y) * width + x0) * 4)]);
        // Sprite rectangles count from the texture's lower-left corner.
        std::ostringstream json;
        json << "{\n  \"type\": \"Sprite\",\n  \"texture\": \"" << avatargen::kAtlas << "\",\n  \"rect\": ["
             << x0 << ", " << height - (y0 + kDrawn) << ", " << kDrawn << ", " << kDrawn << "]\n}\n";
        out.records.emplace_back(subjects[static_cast<size_t>(i)].id + ".json", json.str());
    }
    stbi_write_png_to_func(AppendBytes, &out.png, width, height, 4, atlas.data(), width * 4);

    std::vector<std::uint8_t> preview(atlas.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t p = static_cast<size_t>((y * width + x) * 4);
            const float back = ((x / 16 + y / 16) % 2 == 0) ? 200.f : 235.f;
            const float a = atlas[p + 3] / 255.f;
            for (size_t c = 0; c < 3; ++c)
                preview[p + c] = static_cast<std::uint8_t>(atlas[p + c] * a + back * (1.f - a));
            preview[p + 3] = 255;
        }
    stbi_write_png_to_func(AppendBytes, &out.preview, width, height, 4, preview.data(), width * 4);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    obby::AppOptions app;
    bool check = false;
    std::string previewPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--preview" && i + 1 < argc)
            previewPath = argv[++i];
        else if (arg == "--content" && i + 1 < argc)
            app.contentDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: avatargen [--check] [--content DIR] [--preview FILE]\n");
            return 2;
        }
    }
    const std::string contentDir = obby::ResolveContentDir(app);
    obby::RegisterAllTypes();
    engine::Resources::SetContentRoot(contentDir);

    std::vector<std::string> errors;
    const std::vector<avatargen::AvatarSubject> subjects = avatargen::CollectSubjects(contentDir, errors);
    const Output out = Draw(subjects);
    if (!previewPath.empty()) std::ofstream(previewPath, std::ios::binary) << out.preview;

    const std::filesystem::path atlasFile =
        std::filesystem::path(contentDir) / (std::string(avatargen::kAtlas) + ".png");
    const std::filesystem::path spriteDir = std::filesystem::path(contentDir) / avatargen::kSpriteFolder;
    if (check) {
        for (const avatargen::AvatarSubject& s : subjects)
            if (s.avatar != avatargen::kSpriteFolder + s.id)
                errors.push_back(s.record + ": field Avatar is \"" + s.avatar + "\", its own avatar is \"" +
                                 avatargen::kSpriteFolder + s.id + "\"");
        if (ReadFile(atlasFile) != out.png)
            errors.push_back(atlasFile.string() + " differs from what the models draw (run avatargen)");
        for (const auto& [name, text] : out.records)
            if (ReadFile(spriteDir / name) != text)
                errors.push_back((spriteDir / name).string() + " differs");
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(spriteDir, ec)) {
            bool known = false;
            for (const auto& record : out.records) known |= record.first == entry.path().filename().string();
            if (!known) errors.push_back(entry.path().string() + ": no record has this avatar");
        }
    } else if (errors.empty()) {
        std::filesystem::create_directories(spriteDir);
        for (const auto& entry : std::filesystem::directory_iterator(spriteDir))
            if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
        std::ofstream(atlasFile, std::ios::binary) << out.png;
        for (const auto& [name, text] : out.records)
            std::ofstream(spriteDir / name, std::ios::binary) << text;
        std::printf("avatargen: wrote %s and %zu sprite records\n", atlasFile.c_str(), out.records.size());
    }
    for (const std::string& e : errors) std::fprintf(stderr, "avatargen: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
