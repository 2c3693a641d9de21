/*
 * Turns resource paths into templates and assets. A path is normalised into a cache key, matched
 * to a file under the content root and parsed into a shared document, from which the main thread
 * builds an inactive object tree or an asset and caches it. Non-blocking requests go to a worker
 * thread that reads and parses files ahead of time; the frame hook later finishes them through the
 * same blocking load calls, which then find the documents cached. The worker creates no objects
 * and logs no errors, so the object caches need no lock while the document and folder caches have
 * one. Clear must let the worker finish before it empties anything.
 */
#include "engine/assets/ResourceStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// One table for the whole process. The mutex is needed because the worker looks up extensions
// while searching for files. The ordered map makes FindFile try extensions in a fixed,
// alphabetical order.
struct LoaderTable {
    std::mutex mutex;
    std::map<std::string, ResourceStore::FileLoader> loaders;
};
LoaderTable& Loaders() {
    static LoaderTable table;
    return table;
}
/// Files a loader refused, by file path, shared by every store (main thread only).
std::unordered_set<std::string>& FailedFiles() {
    static std::unordered_set<std::string> files;
    return files;
}

// Returns copies, so the lock is not held while the caller probes the disk.
std::vector<std::string> LoaderExtensions() {
    auto& t = Loaders();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> out;
    for (auto& [ext, loader] : t.loaders) out.push_back(ext);
    return out;
}
// The loader is copied out and runs after the lock is released, so it may itself use the table.
ResourceStore::FileLoader LoaderFor(const std::string& ext) {
    auto& t = Loaders();
    std::lock_guard lock(t.mutex);
    auto it = t.loaders.find(ext);
    return it == t.loaders.end() ? nullptr : it->second;
}

// "Sounds/jump.wav" gives "jump". Without a slash, rfind returns npos and npos + 1 wraps to 0, so
// the whole path is the name. A leading dot is not taken for an extension: ".hidden" stays as it
// is.
std::string AssetNameOf(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

/// nlohmann's parse errors read "[json.exception.parse_error.101] parse error at line 3, column 7:
/// syntax error ..."; keep the part after the position and put our own position in front.
std::string DescribeParseError(const std::string& text, const Json::parse_error& e) {
    size_t line = 1, column = 0;
    // The byte in the exception counts from 1, so byte - 1 characters come before the error. For
    // "{\n  x" failing at byte 5, four characters are walked: the line becomes 2, the column 2,
    // and the increment after the loop makes it column 3.
    const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    ++column;
    std::string what = e.what();
    if (auto pos = what.find("column "); pos != std::string::npos)
        if (auto colon = what.find(": ", pos); colon != std::string::npos) what = what.substr(colon + 2);
    return Format("line {}, column {}: {}", line, column, what);
}

/// Where the text nests objects and lists deeper than kMaxJsonDepth ("" when it does not).
/// Checked before parsing: everything that walks a document (building templates, writing,
/// validating) recurses, and a file nested thousands of levels deep would overflow the stack.
std::string TooDeep(const std::string& text) {
    int depth = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // Comments: their brackets and quotes do not count.
            const bool block = text[i + 1] == '*';
            // A line comment ends at the newline and a block comment at its closing mark. One that
            // is never closed runs to the end of the text.
            const size_t end = text.find(block ? "*/" : "\n", i + 2);
            const size_t stop = end == std::string::npos ? text.size() : end;
            // The jump below passes over these characters, so newlines inside a block comment are
            // counted here.
            for (size_t j = i; j < stop; ++j) line += text[j] == '\n';
            // The loop's own ++i follows, so i is left on the last character to skip. For "//x\n"
            // that is index 2, and the newline at index 3 is then counted by the main loop.
            i = block && end != std::string::npos ? end + 1 : stop - 1;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Exactly kMaxJsonDepth levels are accepted; one more is refused. Brackets are not
            // matched up here, as the parser reports those that do not balance.
            if (++depth > ResourceStore::kMaxJsonDepth)
                return Format("line {}: nested deeper than {} levels", line, ResourceStore::kMaxJsonDepth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return {};
}

/// "[json.exception.out_of_range.406] number overflow parsing '1e400'": found in the text for its
/// line and column.
std::string DescribeNumberError(const std::string& text, const Json::exception& e) {
    std::string what = e.what();
    // Drop the bracketed exception id, which leaves "number overflow parsing '1e400'". The quoted
    // token is what gets searched for in the text.
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    const size_t quote = what.find('\'');
    const size_t endQuote = quote == std::string::npos ? quote : what.find('\'', quote + 1);
    if (endQuote != std::string::npos) {
        const std::string token = what.substr(quote + 1, endQuote - quote - 1);
        if (const size_t at = token.empty() ? std::string::npos : text.find(token); at != std::string::npos) {
            size_t line = 1, column = 1;
            for (size_t i = 0; i < at; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            return Format("line {}, column {}: {}", line, column, what);
        }
    }
    // With no quoted token, or one that does not occur in the text, the message goes out without a
    // position.
    return what;
}

}  // namespace

// A string under "type" at the top level is what separates a record from a template. LoadTemplate
// and LoadAsset read that member as a string without another check, so they must ask this first.
// False as well for documents without JSON.
bool ContentDocument::isRecord() const {
    if (!json || !json->is_object()) return false;
    auto it = json->find("type");
    return it != json->end() && it->is_string();
}

ResourceStore::ResourceStore(std::string contentRoot) : root_(std::move(contentRoot)) {}

// The flag is set under the mutex, so the worker cannot miss it between testing its condition and
// going to sleep. A request in progress is finished before the join returns; those still queued
// are dropped.
ResourceStore::~ResourceStore() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// The environment variable is read once, on the first call. When it is unset the root is empty and
// no file is found until SetContentRoot is called.
ResourceStore& ResourceStore::Default() {
    static ResourceStore store([] {
        const char* env = std::getenv("OBBY_CONTENT_DIR");
        return std::string(env ? env : "");
    }());
    return store;
}

bool ResourceStore::HasFileLoader(const std::string& extension) {
    return LoaderFor(extension) != nullptr;
}

// The extension is given without its dot, since FindFile adds one. Registering an extension again
// replaces its loader.
void ResourceStore::RegisterFileLoader(std::string extension, FileLoader loader) {
    auto& t = Loaders();
    std::lock_guard lock(t.mutex);
    t.loaders[std::move(extension)] = std::move(loader);
}

// Clear goes first: it waits for the worker, which reads root_, and drops documents cached under
// paths relative to the old root.
void ResourceStore::SetContentRoot(std::string root) {
    Clear();
    root_ = std::move(root);
}

// -- Paths and files ------------------------------------------------------------------------

std::optional<std::string> ResourceStore::NormalisePath(std::string_view path, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (path.empty()) return fail("empty resource path");
    if (path.find('\\') != std::string_view::npos) return fail("resource paths use '/', not '\\'");
    if (path.front() == '/') return fail("resource paths are relative to the content folder");
    if (path.find('\0') != std::string_view::npos) return fail("resource path holds a NUL character");
    // "Prefabs/X.json" and "Prefabs/X" become the same cache key.
    if (path.size() > 5 && path.substr(path.size() - 5) == ".json") path.remove_suffix(5);
    std::string out;
    size_t start = 0;
    // Empty and "." parts are dropped, so "Prefabs//./X/" becomes "Prefabs/X". The last part ends
    // at path.size(), which sets start one past it and ends the loop.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        // Refused wherever it stands, even in "a/../b", which would stay inside the folder.
        if (part == "..") return fail("resource paths may not leave the content folder ('..')");
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = slash + 1;
    }
    if (out.empty()) return fail("empty resource path");
    return out;
}

// JSON wins over other files of the same name, then come the registered extensions, then the path
// as a full file name. The error_code overloads do not throw, so a file that cannot be examined
// counts as absent.
std::optional<ResourceStore::FoundFile> ResourceStore::FindFile(const std::string& path) const {
    if (root_.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path base = fs::path(root_) / path;
    // The extension is appended instead of replaced, so a dot in the name survives: "Maps/v1.2" is
    // tried as "Maps/v1.2.json".
    fs::path candidate = base;
    candidate += ".json";
    if (fs::is_regular_file(candidate, ec)) return FoundFile{candidate.string(), "json"};
    for (const std::string& ext : LoaderExtensions()) {
        candidate = base;
        candidate += "." + ext;
        if (fs::is_regular_file(candidate, ec)) return FoundFile{candidate.string(), ext};
    }
    // Covers paths written with their extension, such as "Sounds/jump.wav". has_extension
    // guarantees the dot that substr(1) removes.
    if (base.has_extension() && fs::is_regular_file(base, ec))
        return FoundFile{base.string(), base.extension().string().substr(1)};
    return std::nullopt;
}

// The name used in messages. "Sounds/jump" shows as "content/Sounds/jump.wav" when that file is
// found; with no file, ".json" is assumed. A path that cannot be normalised is shown as it was
// given.
std::string ResourceStore::DisplayName(std::string_view path) const {
    auto normal = NormalisePath(path);
    if (!normal) return "content/" + std::string(path);
    if (auto found = FindFile(*normal)) {
        std::error_code ec;
        const fs::path rel = fs::relative(found->filePath, root_, ec);
        if (!ec) return "content/" + rel.generic_string();
    }
    return "content/" + *normal + ".json";
}

// Looks for the file without opening it, so a malformed document still exists.
bool ResourceStore::Exists(std::string_view path) const {
    auto normal = NormalisePath(path);
    return normal && FindFile(*normal).has_value();
}

// The lock is not held during the disk walk, so two threads may resolve the same folder at once;
// emplace keeps the first result. Failures are not stored and are tried again on the next call.
fs::path ResourceStore::RealFolder(const std::string& folder, std::error_code& ec) const {
    {
        std::lock_guard lock(realFoldersMutex_);
        if (auto it = realFolders_.find(folder); it != realFolders_.end()) return it->second;
    }
    fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) return {};
    std::lock_guard lock(realFoldersMutex_);
    realFolders_.emplace(folder, real.string());
    return real;
}

fs::path ResourceStore::RealPath(const std::string& file, std::error_code& ec) const {
    // The folder's links are resolved once per folder; only a file that is a link itself needs
    // its own walk.
    const fs::path path(file);
    // symlink_status examines the link itself and does not follow it. Links, files whose status
    // cannot be read and paths without a folder take the full walk.
    if (fs::is_symlink(fs::symlink_status(path, ec)) || ec || !path.has_parent_path())
        return fs::weakly_canonical(path, ec);
    const fs::path folder = RealFolder(path.parent_path().string(), ec);
    if (ec) return {};
    return folder / path.filename();
}

// Always returns a document. On failure parseError is set and json stays null. It may run on the
// worker, so it logs nothing and leaves reporting to ReadDocument.
std::shared_ptr<const ContentDocument> ResourceStore::ParseFile(const std::string& path,
                                                                const FoundFile& file) const {
    auto doc = std::make_shared<ContentDocument>();
    doc->resourcePath = path;
    doc->filePath = file.filePath;
    doc->extension = file.extension;
    // A link may point anywhere; content is only ever read from inside the content folder (or
    // the shipped content folder named by $OBBY_CONTENT_DIR, which test content links into).
    std::error_code fileError;
    const fs::path real = RealPath(file.filePath, fileError);
    std::error_code rootError;
    const fs::path realRoot = RealFolder(root_, rootError);
    // lexically_relative compares path parts without touching the disk, so both sides must have
    // their links resolved beforehand.
    const fs::path rel = rootError || fileError ? fs::path() : real.lexically_relative(realRoot);
    doc->displayName = "content/" + (rel.empty() ? path + "." + file.extension : rel.generic_string());
    const auto isInside = [&real](const fs::path& realFolder) {
        // With the folder /game/content, /game/content/Prefabs/X.json gives "Prefabs/X.json" and
        // is inside, while /game/other/X.json gives "../other/X.json" and is not. The result is
        // empty when no relative path exists.
        const fs::path inside = real.lexically_relative(realFolder);
        return !inside.empty() && *inside.begin() != "..";
    };
    const auto isInsideShipped = [&] {
        const char* shipped = std::getenv("OBBY_CONTENT_DIR");
        if (!shipped || !*shipped) return false;
        std::error_code shippedError;
        const fs::path realShipped = RealFolder(shipped, shippedError);
        return !shippedError && isInside(realShipped);
    };
    // Checked before the file is opened, so nothing is read from a refused one. An empty root
    // never counts as a match, but the shipped folder still can.
    if (fileError || !((!root_.empty() && !rootError && isInside(realRoot)) || isInsideShipped())) {
        doc->parseError = "the file links outside the content folder";
        return doc;
    }

    std::ifstream in(file.filePath, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // A file that could not be opened fails here. An empty one does not: inserting no characters
    // sets the fail bit of buffer, not of in, and the text goes on empty.
    if (!in && !in.eof()) {
        doc->parseError = "the file could not be read";
        return doc;
    }
    // Other formats are kept as raw bytes for their loader, which LoadAsset calls on the main
    // thread.
    if (!doc->isJson()) {
        doc->bytes = std::move(text);
        return doc;
    }
    if (std::string deep = TooDeep(text); !deep.empty()) {
        doc->parseError = std::move(deep);
        return doc;
    }
    // parse_error derives from Json::exception, so its handler has to come first.
    try {
        // Comments are allowed: designers annotate content.
        doc->json = std::make_shared<const Json>(Json::parse(text, nullptr, true, true));
    } catch (const Json::parse_error& e) {
        doc->parseError = DescribeParseError(text, e);
    } catch (const Json::exception& e) {
        // A number too large for a double (1e400) comes as out_of_range, without a position.
        doc->parseError = DescribeNumberError(text, e);
    }
    return doc;
}

// True for documents that failed to parse too, since those are cached with their error.
bool ResourceStore::IsCached(const std::string& path) const {
    std::lock_guard lock(docsMutex_);
    return docs_.count(path) > 0;
}

// Called from both the main thread and the worker. The file is read without the lock, so a slow
// read does not hold up the other thread. A missing file is not remembered and is looked for again
// next time.
std::shared_ptr<const ContentDocument> ResourceStore::CachedDocument(const std::string& path) {
    {
        std::lock_guard lock(docsMutex_);
        if (auto it = docs_.find(path); it != docs_.end()) return it->second;
    }
    auto file = FindFile(path);
    if (!file) return nullptr;
    auto doc = ParseFile(path, *file);
    std::lock_guard lock(docsMutex_);
    // If the other thread stored the same path in the meantime, emplace keeps that document and
    // this one is discarded, so both threads share one.
    return docs_.emplace(path, std::move(doc)).first->second;
}

// The main thread's way to a document: it adds the error report that the worker leaves out. Null
// means a bad path or no file; a malformed file still gives a document.
std::shared_ptr<const ContentDocument> ResourceStore::ReadDocument(std::string_view path) {
    auto normal = NormalisePath(path);
    if (!normal) return nullptr;
    auto doc = CachedDocument(*normal);
    if (doc && !doc->parseError.empty()) ReportParseErrorOnce(*doc);
    return doc;
}

// -- Errors ---------------------------------------------------------------------------------

void ResourceStore::ReportError(std::string_view line) {
    ++errorCount_;
    Log::Error("{}", line);
}

void ResourceStore::ReportParseErrorOnce(const ContentDocument& doc) {
    // insert returns false for a path already reported, so a broken file that is used many times
    // logs one error until Clear.
    if (!reportedParseErrors_.insert(doc.resourcePath).second) return;
    ReportError(Format("{}: {}", doc.displayName, doc.parseError));
}

// Tells an unusable path from a missing file by normalising it again to get the reason. With a
// referrer the error goes to the file holding the reference, which is where it has to be
// corrected.
void ResourceStore::ReportMissing(const std::string& path, const char* what, ReadContext* referrer) {
    std::string why;
    const bool valid = NormalisePath(path, &why).has_value();
    std::string message = valid ? Format("no {} at \"{}\"", what, path) : Format("\"{}\": {}", path, why);
    if (valid && root_.empty()) message += " (no content folder is set)";
    if (referrer)
        referrer->Error(message);
    else
        ReportError(Format("{}: {}", DisplayName(path), message));
}

namespace {
void Report(ResourceStore& store, ReadContext* referrer, const std::string& display,
            const std::string& message) {
    if (referrer)
        referrer->Error(message);
    else
        store.ReportError(Format("{}: {}", display, message));
}
}  // namespace

// Works without a store as well: the name is then built from the path alone, and the line is
// logged without raising the store's error count.
void detail::ReportWrongAssetType(ResourceStore* store, const std::string& path, const Asset& got,
                                  std::type_index wanted) {
    const std::string gotName = RegisteredName(typeid(got), typeid(got).name());
    const std::string wantedName = RegisteredName(wanted, wanted.name());
    const std::string display = store ? store->DisplayName(path) : "content/" + path;
    const std::string line = Format("{}: type: holds a {}, not a {}", display, gotName, wantedName);
    if (store)
        store->ReportError(line);
    else
        Log::Error("{}", line);
}

void detail::ReportTemplateLacks(ResourceStore* store, const std::string& path, std::type_index wanted) {
    const std::string display = store ? store->DisplayName(path) : "content/" + path;
    const std::string line =
        Format("{}: the template's root has no {} component", display, RegisteredName(wanted, wanted.name()));
    if (store)
        store->ReportError(line);
    else
        Log::Error("{}", line);
}

// -- Templates ------------------------------------------------------------------------------

GameObject* ResourceStore::TemplateHolder() {
    // Reused while it is alive and belongs to the active scene; otherwise a new one takes its
    // place. It is made inactive before any template is put under it, so their components do not
    // wake up.
    GameObject* holder = holder_.Get();
    if (holder && holder->scene() == &Scene::Active()) return holder;
    holder = Scene::Active().CreateGameObject("[Templates]");
    holder->SetActive(false);
    holder->MarkDontDestroyOnLoad();
    holder_.Reset(holder);
    return holder;
}

GameObject* ResourceStore::LoadTemplate(std::string_view rawPath, ReadContext* referrer) {
    auto normal = NormalisePath(rawPath);
    if (!normal) {
        ReportMissing(std::string(rawPath), "template", referrer);
        return nullptr;
    }
    const std::string& path = *normal;
    if (auto it = templates_.find(path); it != templates_.end()) {
        // The handle gives null once the template object has been destroyed. The entry is then
        // dropped and the template is built again from the cached document.
        if (GameObject* root = it->second.Get()) return root;
        templates_.erase(it);
    }
    auto doc = ReadDocument(path);
    if (!doc) {
        ReportMissing(path, "template", referrer);
        return nullptr;
    }
    // Either the JSON is malformed or the file is of another format. Only the second is the
    // referrer's mistake.
    if (!doc->json) {
        if (referrer && doc->parseError.empty())
            referrer->Error(Format("\"{}\" is not a JSON template", path));
        return nullptr;  // a malformed file was reported against itself
    }
    if (doc->isRecord()) {
        Report(*this, referrer, doc->displayName,
               Format("\"{}\" holds a record of type {}, not a template", path,
                      (*doc->json)["type"].get<std::string>()));
        return nullptr;
    }

    // Pass 1 under the inactive holder; the root is cached before its fields are read, so a
    // template that refers to itself (a spawner of its own kind) resolves to itself.
    TemplateBuilder builder(*this);
    GameObject* root =
        builder.Create(*doc->json, doc, "", TemplateHolder()->transform(), AssetNameOf(path), nullptr);
    // Nothing has been cached yet at this point, so a failed build is tried again on the next
    // call.
    if (!root) return nullptr;
    templates_[path].Reset(root);
    templatePaths_[root] = path;
    // Reading fields can load other templates through this store, which may lead back to this one;
    // that is why both maps are filled in first.
    builder.Fill();
    return root;
}

// templatePaths_ keeps its entries when a template dies, so the address alone proves nothing. The
// live handle stored under that path must still give the same object. The result points into the
// store's own map, which Clear empties.
const std::string* ResourceStore::PathOfTemplate(const GameObject* root) const {
    auto it = templatePaths_.find(root);
    if (it == templatePaths_.end()) return nullptr;
    auto t = templates_.find(it->second);
    // The pointer may belong to a newer object once the template died: check it is still the one.
    if (t == templates_.end() || t->second.Get() != root) return nullptr;
    return &it->second;
}

// -- Assets ---------------------------------------------------------------------------------

std::shared_ptr<Asset> ResourceStore::LoadAsset(std::string_view rawPath, ReadContext* referrer) {
    auto normal = NormalisePath(rawPath);
    if (!normal) {
        ReportMissing(std::string(rawPath), "asset", referrer);
        return nullptr;
    }
    const std::string& path = *normal;
    // Only successful loads get in here, apart from records, which are added while their fields
    // are still being read.
    if (auto it = assets_.find(path); it != assets_.end()) return it->second;
    auto doc = ReadDocument(path);
    if (!doc) {
        ReportMissing(path, "asset", referrer);
        return nullptr;
    }

    // Files other modules load (images, sounds, texts).
    if (!doc->isJson()) {
        FileLoader loader = LoaderFor(doc->extension);
        if (!loader) {
            Report(*this, referrer, doc->displayName, Format("no loader for .{} files", doc->extension));
            return nullptr;
        }
        // A damaged picture used by many sprites is one problem, not one per use (nor one per
        // store: the content check reads files through a store of its own).
        if (FailedFiles().count(doc->filePath)) return nullptr;
        std::string error;
        std::shared_ptr<Asset> asset = loader(doc->bytes, path, error);
        // The failure is reported against the file itself even when a referrer is given, because
        // every user of the file would hit it.
        if (!asset) {
            FailedFiles().insert(doc->filePath);
            ReportError(Format("{}: {}", doc->displayName, error.empty() ? "could not be loaded" : error));
            return nullptr;
        }
        asset->SetName(AssetNameOf(path));
        asset->SetPath(path);
        assets_[path] = asset;
        return asset;
    }

    if (!doc->json) return nullptr;  // malformed: reported against its own file
    if (!doc->isRecord()) {
        Report(*this, referrer, doc->displayName,
               Format("\"{}\" holds a template or plain data, not a record with a \"type\"", path));
        return nullptr;
    }
    const std::string& typeName = (*doc->json)["type"].get_ref<const std::string&>();
    const TypeInfo* type = ComponentRegistry::Get().Find(typeName);
    // The type has to be registered, of the asset category and possible to create. For an abstract
    // one the message says "concrete", to show that the name itself was found.
    if (!type || type->category() != TypeCategory::Asset || type->isAbstract()) {
        ReportError(Format("{}: type: \"{}\" is not a registered {}record type", doc->displayName, typeName,
                           type && type->isAbstract() ? "concrete " : ""));
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->CreateAsset();
    asset->SetName(AssetNameOf(path));
    asset->SetPath(path);
    // Cached before its fields are read, so records that refer back to it get this one.
    assets_[path] = asset;
    // Field errors are reported under this document's name, not under that of the file that asked
    // for it.
    ReadContext ctx(doc->displayName, this);
    ComponentRegistry::Get().ReadFields(*type, type->SelfOf(asset.get()), *doc->json, ctx, {"type"});
    return asset;
}

// Holds a reference until Clear, so the asset stays alive without any other owner.
void ResourceStore::Retain(std::shared_ptr<Asset> asset) {
    retained_.push_back(std::move(asset));
}

// The worker must be idle first: it uses the document, folder and reference caches, and
// references_ has no lock of its own. Assets still held elsewhere live on through their shared
// pointers. Requests in pending_ are kept and load afresh on a later pump.
void ResourceStore::Clear() {
    DrainWorker();
    // Destroying the holder takes the templates under it along, so this comes before their handles
    // are dropped.
    if (GameObject* holder = holder_.Get()) holder->scene()->DestroyImmediate(holder);
    holder_.Reset();
    templates_.clear();
    templatePaths_.clear();
    assets_.clear();
    retained_.clear();
    references_.clear();
    reportedParseErrors_.clear();
    // The list is shared, so other stores will try those files again as well.
    FailedFiles().clear();
    {
        std::lock_guard lock(realFoldersMutex_);
        realFolders_.clear();
    }
    std::lock_guard lock(docsMutex_);
    docs_.clear();
}

// -- Non-blocking loads ---------------------------------------------------------------------

void ResourceStore::StartAsync(std::shared_ptr<LoadRequest> request) {
    request->store_ = this;
    // Ties completion to the frame rather than to disk speed. A request made at count 7 is ready
    // on the next pump, which raises the count to 8; one made during pump 8 waits for pump 9.
    request->askedOnPump_ = pumpCount_;
    pending_.push_back(request);
    // The frame hook and the worker thread are both started by the first request, so a store that
    // only loads directly has neither.
    if (!frameHook_.IsConnected())
        frameHook_ =
            FrameLoop::Get().AddSystem(LoopStage::Input, SystemOrder::AssetDelivery, [this] { PumpAsync(); });
    {
        std::lock_guard lock(queueMutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
        queue_.push_back(std::move(request));
    }
    queueChanged_.notify_one();
}

// The lock is held except during Prefetch, so new requests can be queued while files are read.
void ResourceStore::WorkerLoop() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue is looked at, so shutdown does not wait for the remaining
        // requests.
        if (stopping_) return;
        std::shared_ptr<LoadRequest> request = std::move(queue_.front());
        queue_.pop_front();
        // Raised under the same lock as the pop. Otherwise DrainWorker could see an empty queue
        // and no work while this request was still being read.
        ++busy_;
        lock.unlock();
        Prefetch(request->path());
        // The last tenth is left for creating the objects on the main thread.
        request->progress_ = 0.9f;
        lock.lock();
        // Set under the lock that PumpAsync waits with, so the wake-up cannot be lost. It is set
        // even when nothing was found; the main thread then reports the error.
        request->parsed_ = true;
        --busy_;
        workerIdle_.notify_all();
    }
}

void ResourceStore::Prefetch(const std::string& rawPath) {
    // Read and parse the file and everything it names by path, so creating the objects later on
    // the main thread touches no disk. Resource paths in content hold a '/' ("Prefabs/X"); other
    // strings are names and are not looked up.
    auto normal = NormalisePath(rawPath);
    if (!normal) return;
    std::vector<std::string> todo{*normal};
    // Stops files that name each other from being walked for ever.
    std::unordered_set<std::string> seen{*normal};
    while (!todo.empty()) {
        const std::string path = std::move(todo.back());
        todo.pop_back();
        auto doc = CachedDocument(path);
        if (!doc || !doc->json) continue;
        // The insert comes first, so each path is looked up at most once per request, and IsCached
        // spares the disk search for known documents. Strings that match no file are dropped
        // without an error.
        for (const std::string& ref : ReferencesOf(*doc))
            if (seen.insert(ref).second && (IsCached(ref) || FindFile(ref))) todo.push_back(ref);
    }
}

const std::vector<std::string>& ResourceStore::ReferencesOf(const ContentDocument& doc) {
    // Walked once per document: lands share their pickups' and hazards' files.
    auto [it, added] = references_.try_emplace(doc.resourcePath);
    if (!added) return it->second;
    // An explicit stack replaces recursion. Numbers, booleans and nulls fall through both branches
    // below.
    std::vector<const Json*> stack{doc.json.get()};
    while (!stack.empty()) {
        const Json* j = stack.back();
        stack.pop_back();
        if (j->is_structured()) {
            for (const Json& child : *j) stack.push_back(&child);
        } else if (j->is_string()) {
            const std::string& s = j->get_ref<const std::string&>();
            // "Prefabs/X" is kept and "Crate" is not. Ordinary text with a slash may pass too, but
            // Prefetch discards it when no file matches. Duplicates stay in the list and are
            // filtered there.
            if (s.empty() || s[0] == '#' || s.find('/') == std::string::npos || s.size() > 256) continue;
            if (auto ref = NormalisePath(s)) it->second.push_back(std::move(*ref));
        }
    }
    return it->second;
}

void ResourceStore::DrainWorker() {
    std::unique_lock lock(queueMutex_);
    // Both conditions are needed, since a request being read is no longer in the queue. Returns at
    // once when no worker was ever started.
    workerIdle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

// With all set, requests made since the last pump are finished as well, and the call blocks until
// their files are parsed.
void ResourceStore::PumpAsync(bool all) {
    ++pumpCount_;
    if (pending_.empty()) return;
    // Ready requests are moved out first, because loading them below may start new requests and
    // change pending_.
    std::vector<std::shared_ptr<LoadRequest>> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (all || (*it)->askedOnPump_ < pumpCount_) {
            ready.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& request : ready) {
        {
            // Normally long done; waiting here keeps the frame a request completes on fixed.
            std::unique_lock lock(queueMutex_);
            // After this wait the worker no longer touches the request, so its 0.9 cannot
            // overwrite the final progress value set below.
            workerIdle_.wait(lock, [&] { return request->parsed_.load(); });
        }
        if (request->kind() == LoadRequest::Kind::Template)
            request->loadedTemplate_.Reset(LoadTemplate(request->path()));
        else
            request->loadedAsset_ = LoadAsset(request->path());
        request->Finish();
        request->progress_ = 1.f;
        // Set last, so the result is in place by the time the request counts as done. A failed
        // load ends here too, with a null result.
        request->done_ = true;
    }
}

}  // namespace engine
