/*
 * Checks a folder of game content by loading all of it and counting the error lines this causes. A
 * run lists the files, then builds or loads each JSON document in a temporary scene and store,
 * according to its kind, and hands the result to the registered rules. Images and sounds are
 * decoded next, and the final rules then see all the loaded JSON files together. Problems travel
 * through the log: a subscription made before loading starts counts them, and that count is the
 * return value. Rules live in two process-wide lists, so they must be added before the run that
 * should use them.
 */
#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The list is a function-local static, built on the first call, so a rule can be added even while
// other globals are still being initialized.
std::vector<ContentValidator::Rule>& Rules() {
    static std::vector<ContentValidator::Rule> rules;
    return rules;
}

// The tests run in order of priority: a path under "scenes/" is a scene whatever its content, and
// a record is never tested for template keys. Past the first test doc.json is dereferenced, so
// callers must pass a parsed document.
ContentFile::Kind Classify(const std::string& resourcePath, const ContentDocument& doc) {
    if (resourcePath.rfind("scenes/", 0) == 0) return ContentFile::Kind::Scene;
    if (doc.isRecord()) return ContentFile::Kind::Record;
    const Json& j = *doc.json;
    // One of these keys is enough: {"children": []} is a template, while {"rows": []} or a
    // top-level array is plain data.
    if (j.is_object())
        for (const char* key : {"components", "children", "transform", "template"})
            if (j.contains(key)) return ContentFile::Kind::Template;
    return ContentFile::Kind::Data;
}

/// Builds a scene's objects under an inactive holder, the way SceneLoader does, without waking them.
std::vector<GameObject*> BuildScene(ResourceStore& store, const std::shared_ptr<const ContentDocument>& doc) {
    std::vector<GameObject*> roots;
    const Json& json = *doc->json;
    if (!json.is_object()) {
        store.ReportError(Format("{}: a scene is an object with \"objects\": [...]", doc->displayName));
        return roots;
    }
    auto it = json.find("objects");
    // A scene without "objects" is accepted as empty and reports nothing.
    if (it == json.end()) return roots;
    if (!it->is_array()) {
        store.ReportError(Format("{}: objects: expected a list of objects", doc->displayName));
        return roots;
    }
    GameObject* holder = Scene::Active().CreateGameObject("[Validating scene]");
    holder->SetActive(false);
    TemplateBuilder builder(store);
    TemplateBuilder::Scope* scope = builder.NewScope();
    // Entries that fail to build are skipped, so positions in roots can differ from those in the
    // JSON: if objects[1] fails, roots[1] holds objects[2].
    for (size_t i = 0; i < it->size(); ++i)
        if (GameObject* root = builder.Create((*it)[i], doc, "objects[" + std::to_string(i) + "]",
                                              holder->transform(), "GameObject", scope))
            roots.push_back(root);
    // Runs once, after every entry has been tried, not once per root.
    builder.Fill();
    return roots;
}
}  // namespace

void ContentValidator::Report::Error(std::string_view jsonPath, std::string_view message) {
    store_.ReportError(jsonPath.empty() ? Format("{}: {}", file_.displayName, message)
                                        : Format("{}: {}: {}", file_.displayName, jsonPath, message));
}

std::vector<ContentValidator::FinalRule>& FinalRules() {
    static std::vector<ContentValidator::FinalRule> rules;
    return rules;
}

void ContentValidator::AddRule(Rule rule) {
    Rules().push_back(std::move(rule));
}
void ContentValidator::AddFinalRule(FinalRule rule) {
    FinalRules().push_back(std::move(rule));
}
void ContentValidator::ClearRules() {
    Rules().clear();
    FinalRules().clear();
}

// Returns the number of errors, 0 when there were none. A missing folder returns a literal 1
// because its message is logged before counting starts.
int ContentValidator::Run(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Error("content check: \"{}\" is not a folder", root);
        return 1;
    }

    // 1. Every JSON file and every file a loader decodes (images, sounds), in a stable order.
    std::vector<std::string> paths;
    std::vector<std::string> decoded;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, which ends the walk: a failure on one entry skips just that entry.
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        const std::string extension = it->path().extension().string();
        std::string rel = fs::relative(it->path(), root, entryError).generic_string();
        if (entryError || rel.size() <= extension.size()) continue;
        if (extension == ".json") {
            // Drops ".json", 5 characters: "items/sword.json" becomes the resource path
            // "items/sword".
            rel.resize(rel.size() - 5);
            paths.push_back(std::move(rel));
        } else if (!extension.empty() && ResourceStore::HasFileLoader(extension.substr(1))) {
            decoded.push_back(std::move(rel));
        }
    }
    // Directory order is unspecified, and the binary search for stems further down needs paths
    // sorted.
    std::sort(paths.begin(), paths.end());
    std::sort(decoded.begin(), decoded.end());

    // Every error line logged while checking counts, not only those the store reports: component
    // setters, sprite textures, colliders and materials log their own refusals.
    int errors = 0;
    Connection countErrors = Log::OnLine().Subscribe([&errors](LogLevel level, std::string_view) {
        if (level == LogLevel::Error) ++errors;
    });

    // 2. Load each through a store and scene of our own: the game's caches stay untouched and
    // nothing built here ever wakes up.
    Scene* previous = &Scene::Active();
    int fileCount = 0;
    {
        Scene scratch;
        Scene::SetActive(&scratch);
        ResourceStore store(root);
        std::vector<ContentFile> files;
        for (const std::string& path : paths) {
            auto doc = store.ReadDocument(path);
            if (!doc || !doc->json) continue;  // malformed: reported by ReadDocument
            ++fileCount;
            ContentFile file;
            file.kind = Classify(path, *doc);
            file.resourcePath = path;
            file.displayName = doc->displayName;
            file.json = doc->json.get();
            file.store = &store;
            switch (file.kind) {
                case ContentFile::Kind::Scene:
                    file.roots = BuildScene(store, doc);
                    break;
                case ContentFile::Kind::Template:
                    if (GameObject* t = store.LoadTemplate(path)) file.roots.push_back(t);
                    break;
                case ContentFile::Kind::Record:
                    file.asset = store.LoadAsset(path);
                    break;
                case ContentFile::Kind::Data:
                    break;
            }
            // Rules run even when building or loading failed, so they must cope with empty roots
            // or a null asset.
            Report report(store, file);
            for (auto& rule : Rules()) rule(file, report);
            files.push_back(std::move(file));
        }
        // Images and sounds are decoded once each, fully (the game leaves pixels and samples until
        // a device needs them). A file that shares its stem with a JSON file is named with its
        // extension.
        for (const std::string& rel : decoded) {
            // "icons/a.png" has the stem "icons/a" and is loaded under it, unless "icons/a.json"
            // exists; then the full "icons/a.png" is used.
            const std::string stem = rel.substr(0, rel.size() - fs::path(rel).extension().string().size());
            const bool stemIsJson = std::binary_search(paths.begin(), paths.end(), stem);
            ++fileCount;
            const std::string path = stemIsJson ? rel : stem;
            std::string why;
            if (auto asset = store.LoadAsset(path); asset && !asset->FinishLoading(&why))
                store.ReportError(Format("{}: {}", store.DisplayName(path), why));
        }
        // Runs while the store and the scratch scene are still alive, since files points into
        // them. Decoded images and sounds have no entry in files.
        for (auto& rule : FinalRules()) rule(files, store);
        // Must come before the block ends: scratch is destroyed there and must not still be the
        // active scene.
        Scene::SetActive(previous);
    }
    Log::Info("content check: {} files, {} error{}", fileCount, errors, errors == 1 ? "" : "s");
    return errors;
}

}  // namespace engine
