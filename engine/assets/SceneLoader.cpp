/*
 * Replaces the active scene's objects with those described by a JSON file and keeps the file's
 * other top-level members for later lookup. LoadDeferred only notes a name; an end-of-frame system
 * then passes it to Load, which checks the file, unloads the old objects, and has a
 * TemplateBuilder create and fill the new ones before they are activated. The pending request and
 * the last loaded scene sit in function-local statics, so every caller sees the same ones.
 */
#include "engine/assets/SceneLoader.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// The sections are copied out of the document, so they stay readable after the store drops its
// cached file.
struct LoadedScene {
    std::string name;
    Json sections = Json::object();
};
LoadedScene& Current() {
    static LoadedScene scene;
    return scene;
}

struct DeferredLoad {
    bool requested = false;
    std::string pending;
    Connection stage;
};
DeferredLoad& Deferred() {
    static DeferredLoad deferred;
    return deferred;
}

void RunDeferredLoad() {
    DeferredLoad& d = Deferred();
    if (!d.requested) return;
    // Taken before loading, so a hook of the unload may request the next one.
    d.requested = false;
    // Moving the name out empties pendingSceneName() during the load, and the local copy keeps
    // Load's string_view valid when a hook requests another scene and overwrites d.pending.
    const std::string name = std::exchange(d.pending, {});
    SceneLoader::Load(name);
}
}  // namespace

void SceneLoader::LoadDeferred(std::string_view name) {
    DeferredLoad& d = Deferred();
    // The system is added on the first request and then stays connected; in frames without a
    // request it returns at once.
    if (!d.stage.IsConnected())
        d.stage = FrameLoop::Get().AddSystem(LoopStage::EndOfFrame, SystemOrder::SceneLoad, RunDeferredLoad);
    if (d.requested)
        Log::Warning(
            "SceneLoader: the load of \"{}\" replaces the load of \"{}\" requested earlier in this frame",
            name, d.pending);
    d.requested = true;
    d.pending = std::string(name);
}

const std::string& SceneLoader::pendingSceneName() {
    return Deferred().pending;
}

bool SceneLoader::Load(std::string_view name) {
    return Load(name, ResourceStore::Default());
}

bool SceneLoader::Load(std::string_view name, ResourceStore& store) {
    // 1. The file, checked before anything is unloaded.
    const std::string path = "scenes/" + std::string(name);
    std::string why;
    // The slash test is needed because resource paths may contain slashes, so "a/b" would
    // otherwise reach into a subfolder of scenes.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        !ResourceStore::NormalisePath(path, &why)) {
        store.ReportError(Format("SceneLoader: \"{}\" is not a scene name", name));
        return false;
    }
    auto doc = store.ReadDocument(path);
    if (!doc) {
        store.ReportError(Format("{}: no such scene", store.DisplayName(path)));
        return false;
    }
    if (!doc->json) return false;  // malformed: reported with its line and column
    const Json& json = *doc->json;
    if (!json.is_object()) {
        store.ReportError(Format("{}: a scene is an object with \"objects\": [...]", doc->displayName));
        return false;
    }

    // 2. Out with the old scene (objects marked DontDestroyOnLoad stay).
    Scene& scene = Scene::Active();
    scene.UnloadAllButPersistent();

    // 3. Create every object, then fill every field, under an inactive holder.
    GameObject* holder = scene.CreateGameObject("[Loading scene]");
    holder->SetActive(false);
    TemplateBuilder builder(store);
    TemplateBuilder::Scope* scope = builder.NewScope();
    // Weak references, because a hook run while one root is activated may destroy a root later in
    // the list.
    std::vector<WeakRef<GameObject>> roots;
    if (auto it = json.find("objects"); it != json.end()) {
        if (!it->is_array()) {
            store.ReportError(Format("{}: objects: expected a list of objects", doc->displayName));
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                if (GameObject* root = builder.Create((*it)[i], doc, "objects[" + std::to_string(i) + "]",
                                                      holder->transform(), "GameObject", scope))
                    roots.emplace_back(root);
        }
    }
    // Runs once all roots exist, so a field in objects[0] can refer to an id declared in
    // objects[3].
    builder.Fill();

    // 4. Activate the roots in file order.
    for (auto& root : roots)
        if (GameObject* go = root.Get()) go->transform()->SetParent(nullptr, false);
    scene.DestroyImmediate(holder);

    // Set after activation: Awake and OnEnable of the new roots still see the previous scene's
    // name and sections, while OnSceneLoaded handlers see the new ones.
    LoadedScene& current = Current();
    current.name = std::string(name);
    current.sections = Json::object();
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects") current.sections[it.key()] = it.value();
    OnSceneLoaded().Invoke(current.name);
    return true;
}

const std::string& SceneLoader::activeSceneName() {
    return Current().name;
}

// The pointer leads into the current sections and is good only until the next successful load
// replaces them.
const Json* SceneLoader::Section(std::string_view name) {
    const Json& sections = Current().sections;
    auto it = sections.find(std::string(name));
    return it == sections.end() ? nullptr : &*it;
}

Event<const std::string&>& SceneLoader::OnSceneLoaded() {
    static Event<const std::string&> event;
    return event;
}

}  // namespace engine
