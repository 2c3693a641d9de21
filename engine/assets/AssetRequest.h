#pragma once
// A load that does not block: its files are read and parsed on the store's worker thread, and
// its objects are created on the main thread at the Input stage of the next frame (the main
// thread waits there for the worker if it is still reading, so a run is the same frame for frame
// every time). Poll isDone() once per frame, e.g. `co_await WaitUntil(...)` in a routine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"

namespace engine {

/// What Resources::Load<T> returns: a shared asset for asset types, a template object (or the
/// template root's component) for GameObject and component types.
template <class T>
using LoadResult = std::conditional_t<std::is_base_of_v<Asset, T>, std::shared_ptr<T>, T*>;

class ResourceStore;

namespace detail {
/// Error lines for a load whose file holds something other than what was asked for.
void ReportWrongAssetType(ResourceStore* store, const std::string& path, const Asset& got,
                          std::type_index wanted);
void ReportTemplateLacks(ResourceStore* store, const std::string& path, std::type_index wanted);
/// The typed result of a load, with the type check's error logged.
template <class T>
LoadResult<T> TypedLoadResult(ResourceStore* store, const std::string& path,
                              const std::shared_ptr<Asset>& asset, GameObject* root);
}  // namespace detail

/// The untyped part of a request.
class LoadRequest {
public:
    enum class Kind { Asset, Template };
    LoadRequest(std::string path, Kind kind) : path_(std::move(path)), kind_(kind) {}
    virtual ~LoadRequest() = default;

    const std::string& path() const { return path_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return done_.load(); }
    /// 0 when asked, about 0.9 once read and parsed, 1 when done.
    float progress() const { return progress_.load(); }

protected:
    /// Called once on the main thread when the load ends (typed requests check the type here).
    virtual void Finish() {}
    std::shared_ptr<Asset> loadedAsset_;
    WeakRef<GameObject> loadedTemplate_;
    ResourceStore* store_ = nullptr;

private:
    friend class ResourceStore;
    std::string path_;
    Kind kind_;
    std::atomic<bool> done_{false};
    std::atomic<bool> parsed_{false};
    std::atomic<float> progress_{0.f};
    std::uint64_t askedOnPump_ = 0;
};

template <class T>
class AssetRequest final : public LoadRequest {
public:
    explicit AssetRequest(std::string path)
        : LoadRequest(std::move(path), std::is_base_of_v<Asset, T> ? Kind::Asset : Kind::Template) {}

    /// The loaded asset once isDone() (nullptr before, and when missing or of another type; for
    /// templates also once the template object is gone).
    LoadResult<T> asset() const {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return result_;
        } else {
            GameObject* root = loadedTemplate_.Get();
            if (!root || !result_) return nullptr;
            if constexpr (std::is_same_v<T, GameObject>)
                return root;
            else
                return root->GetComponent<T>();
        }
    }

private:
    void Finish() override {
        result_ = detail::TypedLoadResult<T>(store_, path(), loadedAsset_, loadedTemplate_.Get());
    }
    LoadResult<T> result_{};
};

template <class T>
LoadResult<T> detail::TypedLoadResult(ResourceStore* store, const std::string& path,
                                      const std::shared_ptr<Asset>& asset, GameObject* root) {
    if constexpr (std::is_base_of_v<Asset, T>) {
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) ReportWrongAssetType(store, path, *asset, typeid(T));
        return typed;
    } else if constexpr (std::is_same_v<T, GameObject>) {
        return root;
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "load assets, templates (GameObject) or their components");
        if (!root) return nullptr;
        T* c = root->GetComponent<T>();
        if (!c) ReportTemplateLacks(store, path, typeid(T));
        return c;
    }
}

}  // namespace engine
