/*
 * Checks content files with two kinds of rule. CheckLand and CheckStageRecord look at one file at
 * a time and return silently when it is not their kind, while CheckUniqueIds takes the whole list
 * because a duplicate only shows between files. The geometry in CheckLand rests on two helpers:
 * Encloses tests a point against the real shape, and WorldBox gives a looser box for finding
 * something below the start. Faults are reported and the content itself is left as it is.
 */
#include "game/stage/StageContentRules.h"

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentValidator.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/collection/LockedFeatureData.h"
#include "game/course/DeadlyStream.h"
#include "game/stage/CheckPointC2.h"
#include "game/stage/Stage.h"

using engine::ContentFile;
using engine::ContentValidator;
using engine::Vec3;

namespace {

// Must match the folder used by StageData::LandPath, or CheckLand would pass over the templates
// that the stage records name.
constexpr const char* kLandFolder = "StagesNew/";

/// A trigger collider's world box (axis-aligned around its corners); false for shapes not known.
bool WorldBox(const engine::Collider& collider, Vec3& min, Vec3& max) {
    const engine::Transform* t = collider.transform();
    Vec3 center{0.f}, half{0.f};
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        center = box->center();
        half = box->size() * 0.5f;
    } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        center = sphere->center();
        half = Vec3(sphere->radius());
    } else {
        return false;
    }
    // The bounds start inverted, so the first corner replaces both.
    min = Vec3(1e30f);
    max = Vec3(-1e30f);
    // Bits 0, 1 and 2 of i pick the sign for x, y and z: i = 5 gives +x, -y, +z. All eight corners
    // are needed because rotation can make a different one the extreme; a box 2 by 2 in x and z,
    // turned 45 degrees about y, spans about 2.83 in both.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vec3 p = t->TransformPoint(corner);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

/// The point lies inside the collider's own shape.
bool Encloses(const engine::Collider& collider, Vec3 worldPoint) {
    // Local space makes the test follow the collider's rotation and scale. With center (0, 1, 0)
    // and size (2, 2, 2), the local origin gives d = (0, 1, 0) against half = (1, 1, 1): on the
    // face, which counts as inside.
    const Vec3 local = collider.transform()->InverseTransformPoint(worldPoint);
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        const Vec3 d = glm::abs(local - box->center());
        const Vec3 half = box->size() * 0.5f;
        return d.x <= half.x && d.y <= half.y && d.z <= half.z;
    }
    if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
        return glm::length(local - sphere->center()) <= sphere->radius();
    return false;
}

void CheckLand(const ContentFile& file, ContentValidator::Report& report) {
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    if (file.kind != ContentFile::Kind::Template || file.resourcePath.rfind(kLandFolder, 0) != 0) return;
    engine::GameObject* root = file.roots.empty() ? nullptr : file.roots.front();
    const Stage* land = root ? root->GetComponent<Stage>() : nullptr;
    if (!land) {
        report.Error("components", "a land needs a Stage component on its root");
        return;
    }
    if (!land->Data) report.Error("components", "the land's Stage has no Data (its stage record)");
    const CheckPointC2* checkPoint = land->CheckPoint.Get();
    if (!checkPoint) {
        report.Error("components", "the land's Stage has no CheckPoint");
        return;
    }
    if (land->Data && (!checkPoint->Stage || checkPoint->Stage->ID != land->Data->ID))
        report.Error("components", "the checkpoint names stage \"" +
                                       (checkPoint->Stage ? checkPoint->Stage->ID : "") +
                                       "\", the land is \"" + land->Data->ID + "\"");

    const Vec3 start = checkPoint->transform()->position();
    bool enclosed = false;
    // One enclosing trigger is enough; solid colliders do not count.
    for (const engine::Collider* c : checkPoint->gameObject()->GetComponents<engine::Collider>())
        enclosed |= c->isTrigger() && Encloses(*c, start);
    if (!enclosed)
        report.Error("children",
                     "the checkpoint's trigger does not enclose the checkpoint's position (a character "
                     "placed there would not unlock the stage)");

    // A fall must end somewhere: a trigger or a deadly ground below the start, under its position.
    bool resetBelow = false;
    for (const engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(true)) {
        const bool ends = c->isTrigger() || c->GetComponent<DeadlyStream>();
        // The checkpoint's own trigger must not pass for the volume that ends a fall.
        if (!ends || c->gameObject() == checkPoint->gameObject()) continue;
        Vec3 min, max;
        if (!WorldBox(*c, min, max)) continue;
        // The top must be strictly below the start, and x and z must cover it. With the start at
        // (0, 5, 0), a box from (-10, -3, -10) to (10, -1, 10) passes; one beginning at x = 2 does
        // not.
        resetBelow |=
            max.y < start.y && min.x <= start.x && start.x <= max.x && min.z <= start.z && start.z <= max.z;
    }
    if (!resetBelow)
        report.Error("children",
                     "the land has no reset volume (a trigger or a deadly ground) below its checkpoint");
}

void CheckStageRecord(const ContentFile& file, ContentValidator::Report& report) {
    auto* stage = dynamic_cast<StageData*>(file.asset.get());
    if (!stage || !file.store) return;
    if (!file.store->Exists(stage->LandPath()))
        report.Error("ID", "stage \"" + stage->ID + "\" has no land template \"" + stage->LandPath() + "\"");
}

void CheckUniqueIds(const std::vector<ContentFile>& files, engine::ResourceStore& store) {
    std::map<std::string, std::string> owners;  // id -> the file that used it first
    for (const ContentFile& file : files) {
        auto* record = dynamic_cast<LockedFeatureData*>(file.asset.get());
        if (!record || record->ID.empty()) continue;
        // A failed emplace keeps the first owner: if files A, B and C share an id, B and C are
        // each reported against A.
        auto [it, added] = owners.emplace(record->ID, file.displayName);
        if (!added)
            ContentValidator::Report(store, file)
                .Error("ID", "id \"" + record->ID + "\" is also used by " + it->second +
                                 " (stages, skins and hats share their stored unlock key)");
    }
}

}  // namespace

void RegisterStageContentRules() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ContentValidator::AddRule(CheckLand);
    ContentValidator::AddRule(CheckStageRecord);
    ContentValidator::AddFinalRule(CheckUniqueIds);
}
