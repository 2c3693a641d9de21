/*
 * Gathers the records that need an avatar, each with its identity, paths and the world-space
 * triangles of its model. CollectSubjects walks the skin and hat lists, then the boosters, then
 * the vehicle folder, and passes each record to Add, which has PartsOf extract the geometry.
 * Problems are appended to errors as text and the walk goes on, so a caller should look at both
 * results.
 */
#include "tools/avatargen/AvatarSet.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"
#include "game/collection/BoosterW.h"
#include "game/collection/HatDataW.h"
#include "game/collection/ListBoosterW.h"
#include "game/collection/ListShopDataW.h"
#include "game/collection/SkinDataW.h"
#include "game/collection/VehicleDataW.h"

namespace avatargen {
namespace {

/// The shown parts of a copy of `model`, in world space.
std::vector<Triangle> PartsOf(const engine::GameObject& model) {
    // The copy is made while a temporary scene is active, keeping it apart from the caller's
    // scene. The caller's scene must be made active again before this local one goes out of scope,
    // so an early return must not skip the end of the function.
    engine::Scene scene;
    engine::Scene* previous = &engine::Scene::Active();
    engine::Scene::SetActive(&scene);
    std::vector<Triangle> out;
    if (engine::GameObject* copy = engine::Instantiate(&model)) {
        for (const engine::MeshRenderer* renderer : copy->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!renderer->enabled()) continue;
            const engine::Material* material = renderer->sharedMaterial();
            // A renderer without a material is drawn white.
            const engine::Color color = material ? material->color() : engine::Color::White();
            const engine::Mat4 toWorld = renderer->localToWorldWithSize();
            const auto& vertices = renderer->mesh().vertices();
            const auto& indices = renderer->mesh().indices();
            // Three indices make a triangle and an incomplete tail is dropped: 7 indices give two
            // triangles.
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                auto world = [&](size_t k) {
                    // The 1 as fourth component lets the matrix's translation apply.
                    return engine::Vec3(toWorld * engine::Vec4(vertices[indices[i + k]].position, 1.f));
                };
                out.push_back({world(0), world(1), world(2), color});
            }
        }
    }
    scene.Clear();
    engine::Scene::SetActive(previous);
    return out;
}

// A template because it serves several record types; each needs path(), ID and Avatar.
template <class Record>
void Add(const Record& record, const engine::AssetRef<engine::GameObject>& model,
         std::vector<AvatarSubject>& out, std::vector<std::string>& errors) {
    // Without a model the record yields an error and no subject.
    if (!model) {
        errors.push_back(record.path() + ": no model template to draw its avatar from");
        return;
    }
    AvatarSubject subject;
    subject.id = record.ID;
    subject.record = record.path();
    subject.avatar = record.Avatar ? record.Avatar->path() : std::string();
    subject.model = model.path();
    subject.triangles = PartsOf(*model);
    // Here the subject is still added, with no triangles; RenderAvatar turns such a list into a
    // fully transparent picture.
    if (subject.triangles.empty()) errors.push_back(record.path() + ": its model has no shown parts");
    out.push_back(std::move(subject));
}

}  // namespace

std::vector<AvatarSubject> CollectSubjects(const std::string& contentDir, std::vector<std::string>& errors) {
    std::vector<AvatarSubject> out;
    for (const char* list : {"Datas/_List/Skins", "Datas/_List/Hats"}) {
        auto shop = engine::Resources::Load<ListShopDataW>(list);
        if (!shop) {
            errors.push_back(std::string(list) + ": the list did not load");
            continue;
        }
        for (const auto& data : shop->Datas) {
            // The lists hold mixed shop data, so the concrete type picks the model field; an entry
            // of neither type is skipped without an error.
            if (auto* skin = dynamic_cast<const SkinDataW*>(data.get()))
                Add(*skin, skin->ModelPrefab, out, errors);
            else if (auto* hat = dynamic_cast<const HatDataW*>(data.get()))
                Add(*hat, hat->ModelPrefab, out, errors);
        }
    }
    if (auto boosters = engine::Resources::Load<ListBoosterW>("Datas/_List/Boosters"))
        for (const auto& booster : boosters->Datas) Add(*booster, booster->ModelPrefab, out, errors);
    else
        errors.push_back("Datas/_List/Boosters: the list did not load");

    // Vehicles have no list of their own: every record in their folder.
    std::vector<std::string> vehicles;
    // The folder must exist: this iterator's constructor throws if it cannot open it, unlike a
    // list that fails to load.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "Datas/Vehicles"))
        if (entry.path().extension() == ".json") vehicles.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the subjects in the same order on each run.
    std::sort(vehicles.begin(), vehicles.end());
    for (const std::string& name : vehicles) {
        // Resources are named without the extension, hence the stem above: Car.json is loaded as
        // Datas/Vehicles/Car.
        auto vehicle = engine::Resources::Load<VehicleDataW>("Datas/Vehicles/" + name);
        if (vehicle)
            Add(*vehicle, vehicle->Model, out, errors);
        else
            errors.push_back("Datas/Vehicles/" + name + ": not a vehicle record");
    }
    return out;
}

}  // namespace avatargen
