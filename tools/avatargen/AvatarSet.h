#pragma once
// The records that carry an avatar (skins, hats, boosters, vehicles) and the primitive parts of
// the model each one puts in the world: its template copied into a scene of its own, every
// shown MeshRenderer's triangles in world space with its material's colour.
#include <string>
#include <vector>

#include "tools/avatargen/AvatarRaster.h"

namespace avatargen {

struct AvatarSubject {
    /// The record's ID; its avatar is the sprite "UI/Avatars/" + id.
    std::string id;
    /// The record's resource path ("Datas/Skins/SkinNinja").
    std::string record;
    /// The resource path of the record's Avatar sprite (empty: none set).
    std::string avatar;
    /// The model template drawn.
    std::string model;
    std::vector<Triangle> triangles;
};

/// Where the avatars live: the atlas texture and the folder of sprite records.
inline constexpr const char* kAtlas = "UI/AvatarAtlas";
inline constexpr const char* kSpriteFolder = "UI/Avatars/";

/// Every record with a model, in a fixed order (skins, hats, boosters in their lists' order, then
/// the vehicle records by file name). Problems (a record without a model) go to `errors`.
std::vector<AvatarSubject> CollectSubjects(const std::string& contentDir, std::vector<std::string>& errors);

}  // namespace avatargen
