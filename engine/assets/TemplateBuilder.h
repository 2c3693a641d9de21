#pragma once
// Builds object trees from template JSON in two passes, so references resolve and creation
// hooks see filled fields:
//   1. Create: every object and component of the tree (and of nested template instances), under
//      a parent the caller keeps inactive; local ids are collected.
//   2. Fill: every component's fields are read, references resolved by id.
// The caller then moves the roots where they belong, which activates them (Awake, OnEnable).
//
// Object entry:
//   { "id": "door", "name": "Door", "tag": "Untagged", "layer": "Default" | 0, "active": true,
//     "transform": {"position": [x,y,z], "rotation": [Euler degrees], "scale": [x,y,z]},   (local)
//     "components": [{"type": "Spinner", "id": "spin", "enabled": true, <fields>...}],
//     "children": [<object entries or template instances>] }
// Template instance (nested template):
//   { "template": "Prefabs/Blade", "id": "blade", <name/tag/layer/active/transform of its root>,
//     "overrides": {"#rotor": {<fields of that component>}, "#tip": {<object keys>}},
//     "components": [<added>], "children": [<added>] }
// Missing keys keep their defaults: name = the file's asset name at a file's root, "GameObject"
// below; layer = the parent's layer (0 at a root); active = true; identity transform.
// References: "#id" names an object or component of the same file; "#blade/rotor" reaches the id
// "rotor" inside the instance "blade". Override values resolve references in the outer file.
#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/FieldContext.h"

namespace engine {

class GameObject;
class ResourceStore;
class Transform;
class TypeInfo;
struct ContentDocument;

class TemplateBuilder {
public:
    /// Ids of one file (or of a whole scene).
    struct Scope {
        std::unordered_map<std::string, LocalTarget> ids;
        std::unordered_map<std::string, Scope*> instances;
        std::optional<LocalTarget> Resolve(std::string_view id) const;
    };

    explicit TemplateBuilder(ResourceStore& store);

    /// A scope for several roots that share ids (a scene's objects).
    Scope* NewScope();
    /// Pass 1 for one entry of `doc` (at `jsonPath`, "" for a file's root) under `parent`.
    /// nullptr when the entry could not be created (reported).
    GameObject* Create(const nlohmann::json& entry, const std::shared_ptr<const ContentDocument>& doc,
                       const std::string& jsonPath, Transform* parent, std::string defaultName, Scope* scope);
    /// Pass 2: reads every component's fields (base values, then overrides).
    void Fill();

private:
    struct FillJob {
        Component* component;
        const TypeInfo* type;
        const nlohmann::json* fields;
        const ContentDocument* doc;
        std::string path;
        Scope* scope;
        bool isOverride;
    };
    GameObject* CreateObject(const nlohmann::json& entry, const ContentDocument& doc, const std::string& path,
                             Transform* parent, const std::string& defaultName, Scope* scope);
    GameObject* CreateInstance(const nlohmann::json& entry, const ContentDocument& doc,
                               const std::string& path, Transform* parent, Scope* scope);
    void ApplyObjectKeys(GameObject& go, const nlohmann::json& entry, ReadContext& ctx, bool isInstance);
    void CreateComponents(GameObject& go, const nlohmann::json& list, const ContentDocument& doc,
                          const std::string& path, Scope* scope);
    void CreateChildren(GameObject& go, const nlohmann::json& list, const ContentDocument& doc,
                        const std::string& path, Scope* scope);
    void ApplyOverrides(const nlohmann::json& overrides, Scope& inner, const ContentDocument& doc,
                        const std::string& path, Scope* outer);
    void RegisterId(Scope* scope, const nlohmann::json& entry, LocalTarget target, ReadContext& ctx);

    ResourceStore& store_;
    std::deque<Scope> scopes_;
    std::vector<FillJob> jobs_;
    std::vector<std::shared_ptr<const ContentDocument>> docs_;  // keeps the JSON the jobs point into
    std::vector<std::string> instanceStack_;                    // nested templates being built
};

}  // namespace engine
