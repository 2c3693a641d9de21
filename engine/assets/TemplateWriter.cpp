/*
 * Turns a live object tree into template JSON with a short-lived Writer. Run first collects every
 * object and component of the tree, then writes all component fields into a probe context just to
 * learn which of them are referenced, and gives those targets unique ids. Only then does
 * WriteObject recurse from the root and build the result, because a reference may point to an
 * object that comes later in the tree. The sets and the id map are complete before WriteObject
 * starts and are only read by it.
 */
#include "engine/assets/TemplateWriter.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

void Walk(const GameObject& go, const std::function<void(const GameObject&)>& fn) {
    fn(go);
    for (const Transform* child : go.transform()->children()) Walk(*child->gameObject(), fn);
}

// '/' and '#' have a meaning inside references ("#blade/rotor"), so they and spaces become '_':
// "Door #2" gives "Door__2".
std::string IdBase(const std::string& text) {
    std::string out;
    for (char c : text) out += (c == '/' || c == '#' || c == ' ') ? '_' : c;
    return out.empty() ? "object" : out;
}

class Writer {
public:
    Writer(ResourceStore* store, bool omitDefaults) : store_(store), omitDefaults_(omitDefaults) {}

    Json Run(const GameObject& root) {
        Walk(root, [&](const GameObject& go) {
            inside_.insert(&go);
            for (auto& c : go.components()) inside_.insert(c.get());
        });
        // Pass 1: which targets inside the tree are referenced (they need ids).
        WriteContext probe(store_);
        probe.onReference = [&](const Object* target) {
            // Targets outside the tree get no id; WriteObject deals with them when it writes the
            // field.
            if (inside_.count(target)) referenced_.insert(target);
        };
        Walk(root, [&](const GameObject& go) {
            for (auto& c : go.components()) WriteComponentFields(*c, probe);
        });
        // Ids in tree order, so the same tree always writes the same file.
        std::unordered_set<std::string> used;
        // The first taker keeps the plain id and later ones count from 2: three referenced objects
        // named "Blade" become "Blade", "Blade_2" and "Blade_3". The loop runs until insert
        // succeeds, so an id already taken by another name is passed over too.
        auto assign = [&](const Object* target, const std::string& base) {
            if (!referenced_.count(target)) return;
            std::string id = IdBase(base);
            for (int n = 2; !used.insert(id).second; ++n) id = IdBase(base) + "_" + std::to_string(n);
            ids_[target] = id;
        };
        Walk(root, [&](const GameObject& go) {
            assign(&go, go.name());
            for (auto& c : go.components()) assign(c.get(), go.name() + "." + c->typeName());
        });
        return WriteObject(root);
    }

private:
    // Used by both the probe and the final pass with the same omitDefaults_, so both meet the same
    // references and each inside target has its id by the time it is written.
    Json WriteComponentFields(const Component& c, WriteContext& ctx) {
        const TypeInfo* type = ComponentRegistry::Get().TypeOf(c);
        if (!type) return nullptr;
        return ComponentRegistry::Get().WriteFields(*type, type->SelfOf(&c), ctx, omitDefaults_);
    }

    Json WriteObject(const GameObject& go) {
        Json out = Json::object();
        out["name"] = go.name();
        if (auto it = ids_.find(&go); it != ids_.end()) out["id"] = it->second;
        if (go.tag() != "Untagged") out["tag"] = go.tag();
        if (go.layer() != 0) {
            const std::string& layerName = Layers::LayerToName(go.layer());
            // A layer without a name is stored by number, which the format also accepts.
            out["layer"] = layerName.empty() ? Json(go.layer()) : Json(layerName);
        }
        if (!go.activeSelf()) out["active"] = false;
        Json transform = Json::object();
        const Transform* t = go.transform();
        if (t->localPosition() != Vec3(0.f))
            transform["position"] = detail::WriteFloats(&t->localPosition()[0], 3);
        // Compared by angle with a small tolerance, so rounding noise writes no rotation; position
        // and scale are compared exactly.
        if (AngleBetween(t->localRotation(), IdentityQuat()) > 1e-4f)
            transform["rotation"] = detail::WriteEuler(t->localRotation());
        if (t->localScale() != Vec3(1.f)) transform["scale"] = detail::WriteFloats(&t->localScale()[0], 3);
        if (!transform.empty()) out["transform"] = std::move(transform);

        WriteContext ctx(store_);
        ctx.localIdOf = [&](const Object* target) {
            auto it = ids_.find(target);
            return it == ids_.end() ? std::string() : it->second;
        };
        // Runs during WriteComponentFields below, so it may capture `ctx` by reference. An empty
        // ReferenceTo means that the outside target has no resource path to write either.
        ctx.onReference = [&](const Object* target) {
            if (!inside_.count(target) && ctx.ReferenceTo(target).empty())
                Log::Warning("TemplateWriter: '{}' refers to '{}' outside the saved tree; written as null",
                             go.name(), target->name());
        };
        Json components = Json::array();
        for (auto& c : go.components()) {
            const TypeInfo* type = ComponentRegistry::Get().TypeOf(*c);
            if (!type) {
                const Component& unregistered = *c;
                Log::Error("TemplateWriter: '{}': component of unregistered type {} is not saved", go.name(),
                           typeid(unregistered).name());
                continue;
            }
            Json entry = WriteComponentFields(*c, ctx);
            // Set after the fields, so "type", "id" and "enabled" replace a field that happens to
            // have the same key.
            entry["type"] = type->name();
            if (auto it = ids_.find(c.get()); it != ids_.end()) entry["id"] = it->second;
            if (!c->enabled()) entry["enabled"] = false;
            components.push_back(std::move(entry));
        }
        if (!components.empty()) out["components"] = std::move(components);
        Json children = Json::array();
        for (const Transform* child : t->children()) children.push_back(WriteObject(*child->gameObject()));
        if (!children.empty()) out["children"] = std::move(children);
        return out;
    }

    ResourceStore* store_;
    bool omitDefaults_;
    std::unordered_set<const Object*> inside_;
    std::unordered_set<const Object*> referenced_;
    std::unordered_map<const Object*, std::string> ids_;
};

}  // namespace

Json TemplateWriter::Write(const GameObject& root, ResourceStore* store, bool omitDefaults) {
    return Writer(store, omitDefaults).Run(root);
}

}  // namespace engine
