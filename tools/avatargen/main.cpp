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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Boot.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tools/avatargen/AvatarRaster.h"
#include "tools/avatargen/AvatarSet.h"
#include "tools/spriteatlas/SpriteAtlas.h"

namespace {

constexpr int kDrawn = 120;

spriteatlas::Atlas Draw(const std::vector<avatargen::AvatarSubject>& subjects) {
    std::vector<spriteatlas::Picture> pictures;
    for (const avatargen::AvatarSubject& subject : subjects)
        pictures.push_back({subject.id, avatargen::RenderAvatar(subject.triangles, kDrawn)});
    return spriteatlas::Pack(
        pictures, {.texture = avatargen::kAtlas, .drawn = kDrawn, .previewSquares = {200.f, 235.f}});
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
    const spriteatlas::Atlas out = Draw(subjects);
    if (!previewPath.empty()) std::ofstream(previewPath, std::ios::binary) << out.preview;

    const std::filesystem::path atlasFile =
        std::filesystem::path(contentDir) / (std::string(avatargen::kAtlas) + ".png");
    const std::filesystem::path spriteDir = std::filesystem::path(contentDir) / avatargen::kSpriteFolder;
    if (check) {
        for (const avatargen::AvatarSubject& s : subjects)
            if (s.avatar != avatargen::kSpriteFolder + s.id)
                errors.push_back(s.record + ": field Avatar is \"" + s.avatar + "\", its own avatar is \"" +
                                 avatargen::kSpriteFolder + s.id + "\"");
        for (const std::filesystem::path& file : spriteatlas::Differences(out, atlasFile, spriteDir))
            errors.push_back(file == atlasFile
                                 ? file.string() + " differs from what the models draw (run avatargen)"
                                 : file.string() + " differs");
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(spriteDir, ec)) {
            bool known = false;
            for (const auto& record : out.records) known |= record.first == entry.path().filename().string();
            if (!known) errors.push_back(entry.path().string() + ": no record has this avatar");
        }
    } else if (errors.empty()) {
        std::error_code ec;  // a first run has no folder yet
        for (const auto& entry : std::filesystem::directory_iterator(spriteDir, ec))
            if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
        spriteatlas::Write(out, atlasFile, spriteDir);
        std::printf("avatargen: wrote %s and %zu sprite records\n", atlasFile.c_str(), out.records.size());
    }
    for (const std::string& e : errors) std::fprintf(stderr, "avatargen: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
