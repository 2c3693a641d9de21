#pragma once
// `obby --validate`: checks every JSON file under a content folder and reports each problem as
// one line "content/<file>: <json path>: <what is wrong>".
//   - every file: well-formed JSON (line and column of the first fault);
//   - scenes/*.json: a scene; its objects are built (never activated) like a real load;
//   - files with a "type": data records of that registered type;
//   - files with "components", "children", "transform" or "template": templates;
//   - anything else (settings, tables): plain data, checked for well-formedness only;
//   - every file a loader is registered for (pictures, sounds, texts): decoded once.
// Every error line logged while checking counts, not only those the loaders report: a refused
// collider size, a sprite's missing picture or a material's bad value are errors too.
// Building runs the real loaders in a scratch scene with a store of its own, so every component
// type and field must be registered and typed, every "#id" must resolve and every resource path
// must name an existing asset of the right kind. Objects are built but never woken (no Awake).
// Game-specific checks join through AddRule; they see each file after it was built.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class GameObject;
class ResourceStore;

/// One checked file, as rules see it.
struct ContentFile {
    enum class Kind { Scene, Template, Record, Data };
    Kind kind = Kind::Data;
    std::string resourcePath;  // "StagesNew/Land1"
    std::string displayName;   // "content/StagesNew/Land1.json"
    const nlohmann::json* json = nullptr;
    /// Templates: the template root; scenes: the root objects (inactive, never woken).
    std::vector<GameObject*> roots;
    /// Records: the loaded record.
    std::shared_ptr<Asset> asset;
    /// The store the file was loaded through (resolve further paths with it).
    ResourceStore* store = nullptr;
};

class ContentValidator {
public:
    /// Where rules report: each call is one error line naming the file and the JSON path.
    class Report {
    public:
        Report(ResourceStore& store, const ContentFile& file) : store_(store), file_(file) {}
        void Error(std::string_view jsonPath, std::string_view message);

    private:
        ResourceStore& store_;
        const ContentFile& file_;
    };
    using Rule = std::function<void(const ContentFile&, Report&)>;
    /// A check over the whole content, run once after every file was read (ids unique across
    /// kinds of records, records that need a file of another kind). Report on a file with
    /// `Report(store, file).Error(...)`.
    using FinalRule = std::function<void(const std::vector<ContentFile>& files, ResourceStore& store)>;

    /// Adds a check run on every file (for example: every land has its checkpoint set).
    static void AddRule(Rule rule);
    static void AddFinalRule(FinalRule rule);
    /// Removes every rule (per file and final).
    static void ClearRules();

    /// Checks every file under `root`; returns the number of errors (0: content is sound).
    static int Run(const std::string& root);
};

}  // namespace engine
