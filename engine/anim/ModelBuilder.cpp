/*
 * Creates the GameObject tree for a model. BuildModel takes the nodes from EffectiveRoot but
 * passes the model itself down, so a variant's colours land on its base's nodes; BuildNode then
 * creates one object per node, one child per part, and recurses into the child nodes.
 */
#include "engine/anim/ModelBuilder.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

void ReportMissingColor(const ModelAsset& model, const std::string& entry) {
    // Static, so an unknown entry is logged once per file and name, however many parts or builds
    // use it.
    static std::set<std::pair<std::string, std::string>> reported;
    const std::string file = model.path().empty() ? model.name() : "content/" + model.path() + ".json";
    if (reported.emplace(file, entry).second)
        Log::Error("{}: palette: no entry \"{}\" (parts using it are white)", file, entry);
}

void BuildNode(const ModelAsset& model, const ModelNode& node, Transform* parent, GameObject*& out) {
    GameObject* go = GameObject::Create(node.name.empty() ? "Node" : node.name, parent);
    // Each object copies its parent's layer, so the whole tree ends up on the layer of the
    // `parent` given to BuildModel.
    if (parent) go->SetLayer(parent->gameObject()->layer());
    Transform* t = go->transform();
    t->SetLocalPosition(node.position);
    t->SetLocalRotation(node.rotation);
    out = go;

    for (size_t i = 0; i < node.parts.size(); ++i) {
        const ModelPart& part = node.parts[i];
        // The index counts named parts too: an unnamed Box that is second under Hips becomes
        // Hips_Box1.
        const std::string name =
            part.name.empty()
                ? go->name() + "_" + std::string(PrimitiveTypeName(part.shape)) + std::to_string(i)
                : part.name;
        GameObject* partObject = GameObject::Create(name, t);
        partObject->SetLayer(go->layer());
        partObject->transform()->SetLocalPosition(part.position);
        partObject->transform()->SetLocalRotation(part.rotation);
        auto* renderer = partObject->AddComponent<MeshRenderer>();
        renderer->primitive = part.shape;
        renderer->size = part.size;
        if (!part.material.empty()) {
            // Looked up only for `found`; MaterialFor resolves the colour itself and falls back to
            // white.
            bool found = false;
            model.PaletteColor(part.material, &found);
            if (!found) ReportMissingColor(model, part.material);
        }
        renderer->SetSharedMaterial(model.MaterialFor(part));
    }
    for (const ModelNode& child : node.children) {
        GameObject* ignored = nullptr;
        BuildNode(model, child, t, ignored);
    }
}

}  // namespace

GameObject* BuildModel(const ModelAsset& model, Transform* parent) {
    // Building goes on after the error: EffectiveRoot yields an empty node, so the result is a
    // single object named Node.
    if (auto* variant = dynamic_cast<const ModelVariant*>(&model); variant && !variant->base)
        Log::Error("{}: base: a model variant needs the model it recolours",
                   model.path().empty() ? model.name() : "content/" + model.path() + ".json");
    GameObject* root = nullptr;
    BuildNode(model, model.EffectiveRoot(), parent, root);
    return root;
}

}  // namespace engine
