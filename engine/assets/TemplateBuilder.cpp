/*
 * Turns JSON object trees into game objects in two passes. Create builds the objects and
 * components, applies names, layers, transforms and enabled flags at once, records ids in a Scope,
 * and queues one job per component; Fill then reads the component fields, when every id is known.
 * A nested template is built by the same code in a scope of its own, after which the instance
 * entry's values and overrides are laid over it. Jobs point into the JSON documents, which the
 * builder holds on to, and they run in the order they were queued, which is what lets overrides
 * win.
 */
#include "engine/assets/TemplateBuilder.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Builds the JSON paths shown in error lines: "objects[0]" and "components" give
// "objects[0].components", while an empty base, meaning a file's root, gives just "components".
std::string Join(const std::string& base, std::string_view key) {
    return base.empty() ? std::string(key) : base + "." + std::string(key);
}
std::string JoinIndex(const std::string& base, size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

// The accepted keys are also spelled out in the error text of ApplyObjectKeys, so a new key has to
// be added in both places.
constexpr std::string_view kObjectKeys[] = {"id",     "name",      "tag",        "layer",
                                            "active", "transform", "components", "children"};
constexpr std::string_view kInstanceKeys[] = {"template", "id",        "name",      "tag",        "layer",
                                              "active",   "transform", "overrides", "components", "children"};

template <size_t N>
bool IsOneOf(const std::string& key, const std::string_view (&keys)[N]) {
    for (auto k : keys)
        if (k == key) return true;
    return false;
}
}  // namespace

// An id without a slash is looked up in this scope; otherwise the part before the first slash
// picks a nested instance and the rest is resolved inside it. For "door/lock/pin" that means
// instance "door", then instance "lock" in door's scope, then the id "pin" there. An unknown part
// at any level gives nullopt.
std::optional<LocalTarget> TemplateBuilder::Scope::Resolve(std::string_view id) const {
    const size_t slash = id.find('/');
    if (slash == std::string_view::npos) {
        auto it = ids.find(std::string(id));
        if (it == ids.end()) return std::nullopt;
        return it->second;
    }
    auto it = instances.find(std::string(id.substr(0, slash)));
    if (it == instances.end()) return std::nullopt;
    return it->second->Resolve(id.substr(slash + 1));
}

TemplateBuilder::TemplateBuilder(ResourceStore& store) : store_(store) {}

// Jobs and the instance maps of other scopes keep this pointer, so scopes_ must be a container
// that leaves its elements in place as it grows.
TemplateBuilder::Scope* TemplateBuilder::NewScope() {
    return &scopes_.emplace_back();
}

// An empty jsonPath marks the entry as the root of its file. The default name is used only for a
// plain object; an instance is named after its template's file unless a "name" says otherwise.
// Without a scope the tree gets a new one, so its ids are separate from those of other trees.
GameObject* TemplateBuilder::Create(const Json& entry, const std::shared_ptr<const ContentDocument>& doc,
                                    const std::string& jsonPath, Transform* parent, std::string defaultName,
                                    Scope* scope) {
    // Keeps the document alive until Fill, since the queued jobs hold plain pointers to it and to
    // entries in its JSON.
    docs_.push_back(doc);
    if (!scope) scope = NewScope();
    if (!entry.is_object()) {
        ReadContext ctx(doc->displayName, &store_, jsonPath);
        detail::ExpectedError(ctx, "an object", entry);
        return nullptr;
    }
    // A file's root: the file is open until its tree is built, so an instance of itself is refused.
    const bool fileRoot = jsonPath.empty();
    // Popped again below once the tree is built, so two siblings may use the same template; only a
    // template inside itself is refused.
    if (fileRoot) instanceStack_.push_back(doc->resourcePath);
    GameObject* go = entry.contains("template")
                         ? CreateInstance(entry, *doc, jsonPath, parent, scope)
                         : CreateObject(entry, *doc, jsonPath, parent, defaultName, scope);
    if (fileRoot) instanceStack_.pop_back();
    return go;
}

// Ids are optional. On a duplicate the first holder keeps the id, as emplace does not overwrite,
// and the later object or component still exists but cannot be referred to by it.
void TemplateBuilder::RegisterId(Scope* scope, const Json& entry, LocalTarget target, ReadContext& ctx) {
    auto it = entry.find("id");
    if (it == entry.end()) return;
    auto pathScope = ctx.Key("id");
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        detail::ExpectedError(ctx, "a non-empty id string", *it);
        return;
    }
    const std::string& id = it->get_ref<const std::string&>();
    // Resolve splits at '/', and references and override keys are written with a leading '#', so
    // either one inside an id would make it ambiguous.
    if (id.find('/') != std::string::npos || id[0] == '#') {
        ctx.Error(Format("id \"{}\" may not contain '/' or start with '#'", id));
        return;
    }
    if (!scope->ids.emplace(id, target).second) ctx.Error(Format("duplicate id \"{}\"", id));
}

// Serves plain objects, the root of an instance, and object overrides. A key that is absent or
// fails to read leaves the object's current value, which is how an instance entry changes only
// what it mentions. Unknown keys are reported, but the known ones still apply.
void TemplateBuilder::ApplyObjectKeys(GameObject& go, const Json& entry, ReadContext& ctx, bool isInstance) {
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (!(isInstance ? IsOneOf(it.key(), kInstanceKeys) : IsOneOf(it.key(), kObjectKeys))) {
            auto scope = ctx.Key(it.key());
            ctx.Error(Format(
                "unknown key \"{}\" (an object has {})", it.key(),
                isInstance
                    ? "template, id, name, tag, layer, active, transform, overrides, components, children"
                    : "id, name, tag, layer, active, transform, components, children"));
        }
    if (auto it = entry.find("name"); it != entry.end()) {
        auto scope = ctx.Key("name");
        std::string name;
        if (ReadValue(name, *it, ctx)) go.SetName(std::move(name));
    }
    if (auto it = entry.find("tag"); it != entry.end()) {
        auto scope = ctx.Key("tag");
        std::string tag;
        if (ReadValue(tag, *it, ctx)) go.SetTag(std::move(tag));
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
        auto scope = ctx.Key("layer");
        if (it->is_string()) {
            const int layer = Layers::NameToLayer(it->get_ref<const std::string&>());
            if (layer < 0)
                ctx.Error(Format("unknown layer \"{}\"", it->get_ref<const std::string&>()));
            else
                go.SetLayer(layer);
        } else if (it->is_number_integer()) {
            // Range-checked as 64 bits before the cast; narrowed first, 4294967297 would typically
            // turn into layer 1 and pass.
            const auto layer = it->get<std::int64_t>();
            if (layer < 0 || layer >= Layers::kCount)
                ctx.Error(Format("layer {} is outside 0..{}", layer, Layers::kCount - 1));
            else
                go.SetLayer(static_cast<int>(layer));
        } else {
            detail::ExpectedError(ctx, "a layer name or number", *it);
        }
    }
    if (auto it = entry.find("active"); it != entry.end()) {
        auto scope = ctx.Key("active");
        bool active = true;
        if (ReadValue(active, *it, ctx)) go.SetActive(active);
    }
    if (auto it = entry.find("transform"); it != entry.end()) {
        auto scope = ctx.Key("transform");
        if (!it->is_object()) {
            detail::ExpectedError(ctx, "an object with position, rotation and scale", *it);
        } else {
            Transform* t = go.transform();
            for (auto k = it->begin(); k != it->end(); ++k) {
                auto keyScope = ctx.Key(k.key());
                if (k.key() == "position") {
                    // Starts from the current position, not zero, so anything the read leaves
                    // untouched keeps its value; rotation and scale do the same.
                    Vec3 p = t->localPosition();
                    if (ReadValue(p, *k, ctx)) t->SetLocalPosition(p);
                } else if (k.key() == "rotation") {
                    Quat q = t->localRotation();
                    if (ReadValue(q, *k, ctx)) t->SetLocalRotation(q);
                } else if (k.key() == "scale") {
                    Vec3 s = t->localScale();
                    if (ReadValue(s, *k, ctx)) t->SetLocalScale(s);
                } else {
                    ctx.Error(
                        Format("unknown key \"{}\" (a transform has position, rotation, scale)", k.key()));
                }
            }
        }
    }
}

// Builds parent first: the object, its keys and id, its components, then its children. The
// component fields are still unread when this returns; they wait for Fill.
GameObject* TemplateBuilder::CreateObject(const Json& entry, const ContentDocument& doc,
                                          const std::string& path, Transform* parent,
                                          const std::string& defaultName, Scope* scope) {
    ReadContext ctx(doc.displayName, &store_, path);
    GameObject* go = Scene::Active().CreateGameObject(defaultName, parent);
    ApplyObjectKeys(*go, entry, ctx, false);
    RegisterId(scope, entry, {go, nullptr}, ctx);
    if (auto it = entry.find("components"); it != entry.end())
        CreateComponents(*go, *it, doc, Join(path, "components"), scope);
    if (auto it = entry.find("children"); it != entry.end())
        CreateChildren(*go, *it, doc, Join(path, "children"), scope);
    return go;
}

// A bad entry is reported and skipped while the rest of the list is still created. Paths use the
// position in the file's list, so after a skipped components[0] the next one is still
// components[1].
void TemplateBuilder::CreateComponents(GameObject& go, const Json& list, const ContentDocument& doc,
                                       const std::string& path, Scope* scope) {
    ReadContext listCtx(doc.displayName, &store_, path);
    if (!list.is_array()) {
        detail::ExpectedError(listCtx, "a list of components", list);
        return;
    }
    const auto& registry = ComponentRegistry::Get();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string entryPath = JoinIndex(path, i);
        ReadContext ctx(doc.displayName, &store_, entryPath);
        if (!entry.is_object()) {
            detail::ExpectedError(ctx, "a component object with a \"type\"", entry);
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            ctx.Error("a component needs a \"type\" naming its registered type; skipped");
            continue;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* type = registry.Find(typeName);
        if (!type || type->category() != TypeCategory::Component) {
            auto keyScope = ctx.Key("type");
            ctx.Error(Format("unknown component type \"{}\"; skipped", typeName));
            continue;
        }
        if (type->isAbstract()) {
            auto keyScope = ctx.Key("type");
            ctx.Error(Format("component type \"{}\" is abstract and cannot be created; skipped", typeName));
            continue;
        }
        Component* c = go.AttachComponent(type->CreateComponent(), type->hooks());
        // Applied now and not in Fill, so the flag is already set when the fields are read; Fill
        // tells ReadFields to pass over this key.
        if (auto it = entry.find("enabled"); it != entry.end()) {
            auto keyScope = ctx.Key("enabled");
            bool enabled = true;
            if (ReadValue(enabled, *it, ctx)) c->SetEnabled(enabled);
        }
        RegisterId(scope, entry, {&go, c}, ctx);
        // The scope stored here is the one in which "#id" values of this entry will be looked up.
        // The trailing false marks the component's own entry, as opposed to an override.
        jobs_.push_back({c, type, &entry, &doc, entryPath, scope, false});
    }
}

// Children share the scope of their parent, so an id has to be unique across the whole tree of a
// file, not just among siblings. Only a nested template opens a new scope.
void TemplateBuilder::CreateChildren(GameObject& go, const Json& list, const ContentDocument& doc,
                                     const std::string& path, Scope* scope) {
    ReadContext ctx(doc.displayName, &store_, path);
    if (!list.is_array()) {
        detail::ExpectedError(ctx, "a list of child objects", list);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string childPath = JoinIndex(path, i);
        if (!entry.is_object()) {
            ReadContext childCtx(doc.displayName, &store_, childPath);
            detail::ExpectedError(childCtx, "an object", entry);
            continue;
        }
        if (entry.contains("template"))
            CreateInstance(entry, doc, childPath, go.transform(), scope);
        else
            CreateObject(entry, doc, childPath, go.transform(), "GameObject", scope);
    }
}

// Builds the nested file first, then applies the instance entry on top: object keys, overrides,
// extra components and extra children. A template that cannot be used gives nullptr and leaves
// nothing behind from this entry.
GameObject* TemplateBuilder::CreateInstance(const Json& entry, const ContentDocument& doc,
                                            const std::string& path, Transform* parent, Scope* scope) {
    ReadContext ctx(doc.displayName, &store_, path);
    const Json& ref = entry["template"];
    std::string templatePath;
    {
        // The block limits this key scope, so errors found further down name the instance entry
        // and not its "template" key.
        auto keyScope = ctx.Key("template");
        if (!ref.is_string()) {
            detail::ExpectedError(ctx, "a template path", ref);
            return nullptr;
        }
        auto normal = ResourceStore::NormalisePath(ref.get_ref<const std::string&>());
        // A refused path is kept as written, so the messages below can quote it.
        templatePath = normal ? *normal : ref.get<std::string>();
        // Checked before building, or the recursion would not end: when A holds B and B holds A,
        // the stack is A, B by the time B's entry asks for A, and that entry is skipped.
        for (auto& open : instanceStack_)
            if (open == templatePath) {
                ctx.Error(Format("template \"{}\" includes itself; instance skipped", templatePath));
                return nullptr;
            }
    }
    std::shared_ptr<const ContentDocument> nested;
    {
        auto keyScope = ctx.Key("template");
        nested = store_.ReadDocument(templatePath);
        if (!nested) {
            ctx.Error(Format("no template at \"{}\"; instance skipped", templatePath));
            return nullptr;
        }
        if (!nested->json) return nullptr;  // malformed: reported with its own file's error line
        if (nested->isRecord()) {
            ctx.Error(Format("\"{}\" holds a record, not a template; instance skipped", templatePath));
            return nullptr;
        }
    }
    docs_.push_back(nested);

    // The nested file builds in its own scope, reporting against its own file.
    Scope* inner = NewScope();
    // "Prefabs/Spinner" gives "Spinner". Without a slash, rfind returns npos, and adding 1 wraps
    // to 0, so the whole path is the name.
    const std::string assetName = templatePath.substr(templatePath.rfind('/') + 1);
    // The empty path makes Create treat this as a file root, which puts it on the instance stack.
    // The template's own jobs are queued during this call, ahead of any override job added below.
    GameObject* root = Create(*nested->json, nested, "", parent, assetName, inner);
    if (!root) return nullptr;

    ApplyObjectKeys(*root, entry, ctx, true);
    // The root goes into the outer scope under the instance's id, and the inner scope is filed
    // under the same id next. So "#door" means the root, and "#door/hinge" something inside it.
    RegisterId(scope, entry, {root, nullptr}, ctx);
    if (auto it = entry.find("id"); it != entry.end() && it->is_string())
        scope->instances.emplace(it->get<std::string>(), inner);
    if (auto it = entry.find("overrides"); it != entry.end())
        ApplyOverrides(*it, *inner, doc, Join(path, "overrides"), scope);
    if (auto it = entry.find("components"); it != entry.end())
        CreateComponents(*root, *it, doc, Join(path, "components"), scope);
    if (auto it = entry.find("children"); it != entry.end())
        CreateChildren(*root, *it, doc, Join(path, "children"), scope);
    return root;
}

// Two scopes are in play: the inner one finds the target of each key, while the outer one goes
// into the job, because "#id" references in the values are written in the outer file and mean its
// objects. Object targets change at once; component fields wait for Fill.
void TemplateBuilder::ApplyOverrides(const Json& overrides, Scope& inner, const ContentDocument& doc,
                                     const std::string& path, Scope* outer) {
    ReadContext ctx(doc.displayName, &store_, path);
    if (!overrides.is_object()) {
        detail::ExpectedError(ctx, "an object of \"#id\": {values}", overrides);
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string entryPath = Join(path, it.key());
        ReadContext entryCtx(doc.displayName, &store_, entryPath);
        if (it.key().empty() || it.key()[0] != '#') {
            entryCtx.Error("override keys are local ids inside the template, written \"#id\"");
            continue;
        }
        // Drops the '#', so "#arm/hand" looks up "arm/hand", which reaches into an instance nested
        // in the template. A lone "#" leaves an empty id, which RegisterId does not store, so it
        // ends in the error below.
        auto target = inner.Resolve(std::string_view(it.key()).substr(1));
        if (!target) {
            entryCtx.Error(Format("no object or component with id \"{}\" in the nested template", it.key()));
            continue;
        }
        if (!it->is_object()) {
            detail::ExpectedError(entryCtx, "an object of values", *it);
            continue;
        }
        if (target->component) {
            Component* c = target->component;
            const TypeInfo* type = ComponentRegistry::Get().TypeOf(*c);
            if (auto e = it->find("enabled"); e != it->end()) {
                auto keyScope = entryCtx.Key("enabled");
                bool enabled = true;
                if (ReadValue(enabled, *e, entryCtx)) c->SetEnabled(enabled);
            }
            // Queued after the template's own job for this component, so its values are written
            // last. With templates nested several deep, the outermost file queues last and wins.
            if (type) jobs_.push_back({c, type, &*it, &doc, entryPath, outer, true});
        } else {
            // These keys would add to the tree or rename an id, not change a value. The whole
            // entry is skipped, including any name or transform beside them.
            if (it->contains("id") || it->contains("components") || it->contains("children")) {
                entryCtx.Error("an object override may set name, tag, layer, active and transform only");
                continue;
            }
            ApplyObjectKeys(*target->object, *it, entryCtx, false);
        }
    }
}

// Call after the last Create, when all ids are registered, and before any created component is
// destroyed, as jobs hold plain pointers. Jobs run in queue order, so a later override writes over
// earlier values. The list is emptied at the end, so another round of Create and Fill handles only
// new components.
void TemplateBuilder::Fill() {
    const auto& registry = ComponentRegistry::Get();
    for (FillJob& job : jobs_) {
        ReadContext ctx(job.doc->displayName, &store_, job.path);
        Scope* scope = job.scope;
        // Set per job, because neighbouring jobs may belong to different scopes: the same "#id"
        // can name one object in a template and another in the file that uses it.
        ctx.resolveLocal = [scope](std::string_view id) { return scope->Resolve(id); };
        void* self = job.type->SelfOf(job.component);
        // The listed keys are not fields and were dealt with during creation. An override has only
        // "enabled" to pass over, since its target is already known from its key.
        if (job.isOverride)
            registry.ReadFields(*job.type, self, *job.fields, ctx, {"enabled"});
        else
            registry.ReadFields(*job.type, self, *job.fields, ctx, {"type", "id", "enabled"});
    }
    jobs_.clear();
}

}  // namespace engine
