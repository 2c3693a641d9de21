#pragma once
// Loads content by resource path ("Prefabs/JumpIcon", "Datas/_List/Worlds") from a content
// root folder: templates (JSON object trees), data records (JSON with a "type") and files other
// modules know how to load (registered by extension). Everything loaded is cached by path and
// shared; templates are kept as inactive object trees under a hidden, inactive holder marked to
// survive scene loads, so they never start and are copied with Instantiate.
//
// File for a path: <root>/<path>.json, else <root>/<path>.<ext> for each registered extension,
// else <root>/<path> itself. Paths are relative; "..", absolute paths and backslashes are refused.
// A record's asset name (Object::name()) is its file name without extension.
//
// Records that reference records (asset fields) load them when they are read (eagerly, through
// the same cache, so cycles resolve to the one shared record). Records are meant to live for the
// run: two records that hold each other by shared_ptr stay alive after Clear().
//
// Errors are one line each on the engine log: "content/<file>: <json path>: <what is wrong>".
// A file its loader refuses (a damaged picture) is reported once, by any store, until a store
// is cleared; later loads of it answer nothing without a new line.
// Everything runs on the main thread except LoadAsync's file reads and JSON parsing.
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRequest.h"
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;
class ReadContext;

/// One content file, read and (for JSON) parsed. Immutable once made; shared across threads.
struct ContentDocument {
    std::string resourcePath;                    // "Prefabs/Spinner"
    std::string filePath;                        // absolute or root-relative file path on disk
    std::string displayName;                     // "content/Prefabs/Spinner.json", used in error lines
    std::string extension;                       // "json", "png", ...
    std::shared_ptr<const nlohmann::json> json;  // JSON files that parsed
    std::string bytes;                           // other files
    std::string parseError;                      // "line 3, column 7: ..." when the JSON is malformed
    bool isJson() const { return extension == "json"; }
    /// A JSON record names its type; templates do not.
    bool isRecord() const;
};

class ResourceStore {
public:
    /// Makes an asset from a non-JSON file's bytes (main thread); nullptr with `error` set on failure.
    using FileLoader = std::function<std::shared_ptr<Asset>(
        const std::string& bytes, const std::string& resourcePath, std::string& error)>;

    explicit ResourceStore(std::string contentRoot = {});
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    /// The store Resources uses. Its root starts as $OBBY_CONTENT_DIR (if set).
    static ResourceStore& Default();

    /// Deepest nesting of objects and lists a content file may have; a deeper file is refused
    /// as a parse error ("children" nest two levels per object, so templates may be 100 deep).
    static constexpr int kMaxJsonDepth = 200;

    /// Sets the content folder and forgets everything loaded from the previous one.
    void SetContentRoot(std::string root);
    const std::string& contentRoot() const { return root_; }

    // -- Blocking loads (main thread) ------------------------------------------------------
    /// The template at `path` (inactive, never started), or nullptr with an error logged.
    /// With `referrer`, a missing file is reported at the referring field instead.
    GameObject* LoadTemplate(std::string_view path, ReadContext* referrer = nullptr);
    /// The asset at `path`, or nullptr with an error logged.
    std::shared_ptr<Asset> LoadAsset(std::string_view path, ReadContext* referrer = nullptr);
    /// True when a file exists for the path.
    bool Exists(std::string_view path) const;
    /// The resource path a template root was loaded from (nullptr when it is not a template).
    const std::string* PathOfTemplate(const GameObject* root) const;
    /// Keeps an asset alive as long as the store's cache (inline records).
    void Retain(std::shared_ptr<Asset> asset);

    // -- Non-blocking loads ----------------------------------------------------------------
    /// Starts a load; the request completes at the Input stage of the next frame (see AssetRequest.h).
    void StartAsync(std::shared_ptr<LoadRequest> request);
    /// Completes the requests asked before this frame (the FrameLoop calls it at LoopStage::Input
    /// for the default store). With `all`, completes every pending request now.
    void PumpAsync(bool all = false);
    size_t pendingRequests() const { return pending_.size(); }

    // -- Documents -------------------------------------------------------------------------
    /// The read (and parsed) file for a path, cached; nullptr when no file exists. A malformed
    /// JSON file is reported once, the first time it is asked for on the main thread.
    std::shared_ptr<const ContentDocument> ReadDocument(std::string_view path);
    /// "content/<file>" for a path (its file if one exists, else <path>.json).
    std::string DisplayName(std::string_view path) const;
    /// A resource path made canonical ("Prefabs/X"), or nothing for a path that could leave the
    /// content root; `error` says why.
    static std::optional<std::string> NormalisePath(std::string_view path, std::string* error = nullptr);

    // -- Errors ----------------------------------------------------------------------------
    /// Logs a content error line and counts it.
    void ReportError(std::string_view line);
    int errorCount() const { return errorCount_; }
    void ResetErrorCount() { errorCount_ = 0; }

    /// Forgets every loaded asset and template (destroying the templates' objects).
    void Clear();

    /// Loaders for non-JSON files by extension ("png", "wav", "txt"), shared by every store.
    static void RegisterFileLoader(std::string extension, FileLoader loader);
    /// True when a loader is registered for `extension` ("png", without the dot).
    static bool HasFileLoader(const std::string& extension);

private:
    struct FoundFile {
        std::string filePath;
        std::string extension;
    };
    std::optional<FoundFile> FindFile(const std::string& path) const;
    std::shared_ptr<const ContentDocument> ParseFile(const std::string& path, const FoundFile& file) const;
    std::shared_ptr<const ContentDocument> CachedDocument(const std::string& path);
    bool IsCached(const std::string& path) const;
    /// `folder` with every link resolved (weakly_canonical), remembered per folder.
    std::filesystem::path RealFolder(const std::string& folder, std::error_code& ec) const;
    /// `file` with every link resolved.
    std::filesystem::path RealPath(const std::string& file, std::error_code& ec) const;
    void ReportMissing(const std::string& path, const char* what, ReadContext* referrer);
    void ReportParseErrorOnce(const ContentDocument& doc);
    GameObject* TemplateHolder();
    void WorkerLoop();
    void Prefetch(const std::string& path);
    /// The resource paths a JSON document names (strings holding a '/'); worker thread only.
    const std::vector<std::string>& ReferencesOf(const ContentDocument& doc);
    void DrainWorker();

    std::string root_;
    int errorCount_ = 0;

    // Main-thread caches.
    std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
    std::unordered_map<std::string, WeakRef<GameObject>> templates_;
    std::unordered_map<const GameObject*, std::string> templatePaths_;
    std::unordered_set<std::string> reportedParseErrors_;
    std::vector<std::shared_ptr<Asset>> retained_;
    WeakRef<GameObject> holder_;

    // Documents, shared with the worker.
    mutable std::mutex docsMutex_;
    std::unordered_map<std::string, std::shared_ptr<const ContentDocument>> docs_;
    // Folders with their links resolved (both threads), forgotten with the documents.
    mutable std::mutex realFoldersMutex_;
    mutable std::unordered_map<std::string, std::string> realFolders_;

    // Worker thread and requests.
    std::vector<std::shared_ptr<LoadRequest>> pending_;  // main thread
    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::condition_variable workerIdle_;
    std::deque<std::shared_ptr<LoadRequest>> queue_;
    std::unordered_map<std::string, std::vector<std::string>> references_;  // worker thread
    int busy_ = 0;
    std::uint64_t pumpCount_ = 0;  // main thread
    bool stopping_ = false;
    std::thread worker_;
    Connection frameHook_;
};

}  // namespace engine
