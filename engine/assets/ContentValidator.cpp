#include "engine/assets/ContentValidator.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
std::vector<ContentValidator::Rule>& Rules() {
    static std::vector<ContentValidator::Rule> rules;
    return rules;
}

ContentFile::Kind Classify(const std::string& resourcePath, const ContentDocument& doc) {
    if (resourcePath.rfind("scenes/", 0) == 0) return ContentFile::Kind::Scene;
    if (doc.isRecord()) return ContentFile::Kind::Record;
    const Json& j = *doc.json;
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
    if (it == json.end()) return roots;
    if (!it->is_array()) {
        store.ReportError(Format("{}: objects: expected a list of objects", doc->displayName));
        return roots;
    }
    GameObject* holder = Scene::Active().CreateGameObject("[Validating scene]");
    holder->SetActive(false);
    TemplateBuilder builder(store);
    TemplateBuilder::Scope* scope = builder.NewScope();
    for (size_t i = 0; i < it->size(); ++i)
        if (GameObject* root = builder.Create((*it)[i], doc, "objects[" + std::to_string(i) + "]",
                                              holder->transform(), "GameObject", scope))
            roots.push_back(root);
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

int ContentValidator::Run(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        Log::Error("content check: \"{}\" is not a folder", root);
        return 1;
    }

    // 1. Every JSON file, in a stable order.
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".json") continue;
        std::string rel = fs::relative(it->path(), root, entryError).generic_string();
        if (entryError || rel.size() < 5) continue;
        rel.resize(rel.size() - 5);
        paths.push_back(std::move(rel));
    }
    std::sort(paths.begin(), paths.end());

    // 2. Load each through a store and scene of our own: the game's caches stay untouched and
    // nothing built here ever wakes up.
    Scene* previous = &Scene::Active();
    int fileCount = 0;
    int errors = 0;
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
            Report report(store, file);
            for (auto& rule : Rules()) rule(file, report);
            files.push_back(std::move(file));
        }
        for (auto& rule : FinalRules()) rule(files, store);
        errors = store.errorCount();
        Scene::SetActive(previous);
    }
    Log::Info("content check: {} files, {} error{}", fileCount, errors, errors == 1 ? "" : "s");
    return errors;
}

}  // namespace engine
