/*
 * Turns the referenced model into child objects and answers joint queries by searching the live
 * tree by name. Build, FindNode and AttachmentPoints all start from rigRoot, which searches the
 * direct children again on each call and caches nothing. Renaming or removing the root object
 * therefore makes the model count as not built.
 */
#include "engine/anim/ModelInstance.h"

#include "engine/anim/ModelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void CollectAttachments(const ModelNode& node, std::vector<const ModelNode*>& out) {
    if (node.attachment) out.push_back(&node);
    for (const ModelNode& c : node.children) CollectAttachments(c, out);
}

// rigRoot compares object names with this, so it must equal the name the builder gives the root,
// or Build would add a second tree.
const std::string& RootName(const ModelAsset& m) {
    static const std::string fallback = "Node";
    const std::string& n = m.EffectiveRoot().name;
    return n.empty() ? fallback : n;
}
}  // namespace

Transform* ModelInstance::rigRoot() const {
    if (!model) return nullptr;
    const std::string& name = RootName(*model);
    for (Transform* c : transform()->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

bool ModelInstance::Build() {
    if (!model) {
        Log::Error("ModelInstance on '{}': model: {}", gameObject()->name(),
                   model.path().empty() ? std::string("not set") : "\"" + model.path() + "\" did not load");
        return false;
    }
    if (rigRoot()) return true;
    BuildModel(*model, transform());
    return true;
}

Transform* ModelInstance::FindNode(std::string_view name) const {
    Transform* root = rigRoot();
    return root ? root->FindInHierarchy(name) : nullptr;
}

std::vector<Transform*> ModelInstance::AttachmentPoints() const {
    std::vector<Transform*> out;
    if (!model) return out;
    std::vector<const ModelNode*> nodes;
    CollectAttachments(model->EffectiveRoot(), nodes);
    // A node whose object is no longer in the tree is skipped, so the result can be shorter than
    // the model's list.
    for (const ModelNode* n : nodes)
        if (Transform* t = FindNode(n->name)) out.push_back(t);
    return out;
}

}  // namespace engine
