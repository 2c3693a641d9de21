#pragma once
// The state a field needs while it is read from JSON, written back to JSON, or copied to a new
// object: where we are (file and JSON path, for error lines), how local "#id" references and
// resource paths resolve, and how references map from an original tree to its copy.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Asset;
class Component;
class GameObject;
class Object;
class ResourceStore;
class Transform;

/// What a local id names inside a template or scene: an object, or one of its components.
struct LocalTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
};

/// Reading JSON into fields. Errors are one line each: "<file>: <json path>: <what is wrong>".
class ReadContext {
public:
    /// `file` is the display name used in errors ("content/Prefabs/Spinner.json"); `store` resolves
    /// resource paths (nullptr: asset references report an error).
    explicit ReadContext(std::string file, ResourceStore* store = nullptr, std::string basePath = {});

    const std::string& file() const { return file_; }
    /// The JSON path of the value being read ("children[0].components[1].speed").
    const std::string& path() const { return path_; }
    ResourceStore* store() const { return store_; }

    /// Restores the path when it goes out of scope.
    class [[nodiscard]] PathScope {
    public:
        PathScope(std::string& path, size_t keep) : path_(&path), keep_(keep) {}
        PathScope(PathScope&& o) noexcept : path_(o.path_), keep_(o.keep_) { o.path_ = nullptr; }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        ~PathScope() {
            if (path_) path_->resize(keep_);
        }

    private:
        std::string* path_;
        size_t keep_;
    };
    PathScope Key(std::string_view key);
    PathScope Index(size_t index);

    /// Reports a content error at the current path.
    void Error(std::string_view message);
    int errorCount() const { return errors_; }

    /// Resolves a local id (without its '#'); unset outside templates and scenes.
    std::function<std::optional<LocalTarget>(std::string_view id)> resolveLocal;

    /// Loads a referenced asset / template by resource path; a missing one is reported here.
    std::shared_ptr<Asset> LoadAsset(std::string_view path);
    GameObject* LoadTemplate(std::string_view path);

private:
    std::string file_;
    std::string path_;
    ResourceStore* store_;
    int errors_ = 0;
};

/// Writing fields back to JSON.
class WriteContext {
public:
    explicit WriteContext(ResourceStore* store = nullptr) : store_(store) {}

    /// Local id of an object or component inside the tree being written ("" when outside it).
    std::function<std::string(const Object*)> localIdOf;
    /// Called for each object or component a field refers to (the writer uses it to find
    /// which targets need an id).
    std::function<void(const Object*)> onReference;

    /// "#id" for targets inside the written tree, the resource path of a template, or "" (null).
    std::string ReferenceTo(const Object* target) const;
    ResourceStore* store() const { return store_; }

private:
    ResourceStore* store_;
};

/// Copying fields from an original tree to its copy: references to objects inside the original
/// map to their copies; references to anything outside it are kept.
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> remap;

    Object* Map(Object* original) const;
    Transform* Map(Transform* original) const;
    template <class T>
    T* MapAs(T* original) const {
        if (!original) return nullptr;
        return dynamic_cast<T*>(Map(static_cast<Object*>(original)));
    }
};

}  // namespace engine
