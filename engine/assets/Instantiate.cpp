/*
 * Copies an object tree in separate passes, because a field may refer to an object or component
 * that comes later in the tree. CopyObject first creates the whole structure, recording each
 * original and its copy in ctx.remap and each pair of components in a list. InstantiateTree then
 * walks that list and copies the fields, by which time the remap is complete. The new root is
 * attached to its final parent last. The caller supplies the context and can look up any copy in
 * it afterwards through FindCopy.
 */
#include "engine/assets/Instantiate.h"

#include <unordered_set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct ComponentPair {
    const TypeInfo* type;
    Component* copy;
    const Component* original;
};

// Parents are created before their children, so each child has a transform to attach to. Fields
// stay untouched here; the pairs list remembers which components still need them.
GameObject* CopyObject(const GameObject& original, Transform* parent, CopyContext& ctx,
                       std::vector<ComponentPair>& pairs) {
    GameObject* copy = Scene::Active().CreateGameObject(original.name(), parent);
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    const Transform* from = original.transform();
    Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    ctx.remap[&original] = copy;

    const auto& registry = ComponentRegistry::Get();
    for (const auto& c : original.components()) {
        // A component already marked for destruction gets no copy and no remap entry.
        if (c->IsDestroyRequested()) continue;
        const TypeInfo* type = registry.TypeOf(*c);
        if (!type || type->isAbstract()) {
            const Component& unregistered = *c;
            Log::Error("Instantiate: '{}': component of unregistered type {} left out of the copy",
                       original.name(), typeid(unregistered).name());
            continue;
        }
        Component* made = copy->AttachComponent(type->CreateComponent(), type->hooks());
        made->SetEnabled(c->enabled());
        ctx.remap[c.get()] = made;
        pairs.push_back({type, made, c.get()});
    }
    // The copies grow under the holder, so the child list walked here does not change even when
    // the requested parent lies inside the original tree.
    for (const Transform* child : from->children()) CopyObject(*child->gameObject(), to, ctx, pairs);
    return copy;
}

}  // namespace

namespace detail {

// Returns null only for a null original. A null position or rotation leaves that part of the pose
// as copied.
GameObject* InstantiateTree(const GameObject* original, Transform* parent, CopyContext& ctx,
                            const Vec3* position, const Quat* rotation) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    // 1. Objects and components under an inactive holder, so nothing wakes up half-filled.
    Scene& scene = Scene::Active();
    GameObject* holder = scene.CreateGameObject("[Instantiating]");
    holder->SetActive(false);
    std::vector<ComponentPair> pairs;
    GameObject* root = CopyObject(*original, holder->transform(), ctx, pairs);

    // 2. Fields, with references into the original remapped to the copy.
    const auto& registry = ComponentRegistry::Get();
    for (auto& p : pairs)
        registry.CopyFields(*p.type, p.type->SelfOf(p.copy), p.type->SelfOf(p.original), ctx);

    // 3. Place, then move out of the holder: this is when Awake and OnEnable run. The holder sits
    // at the origin, so a world pose set under it survives the move with worldPositionStays.
    const bool placed = position || rotation;
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    // Without a pose, placed is false and the copied local transform is kept relative to the new
    // parent. With either value given, the world pose is kept instead.
    root->transform()->SetParent(parent, /*worldPositionStays=*/placed);
    // The root has to leave the holder before this, or it would be destroyed along with it.
    scene.DestroyImmediate(holder);
    return root;
}

Object* FindCopy(const CopyContext& ctx, const Object* original) {
    auto it = ctx.remap.find(original);
    return it == ctx.remap.end() ? nullptr : it->second;
}

}  // namespace detail

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    CopyContext ctx;
    return detail::InstantiateTree(original, parent, ctx);
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    CopyContext ctx;
    return detail::InstantiateTree(original, parent, ctx, &position, &rotation);
}

}  // namespace engine
