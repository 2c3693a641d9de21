#pragma once
// A field that names an asset by resource path and holds it once loaded. In JSON it is the path
// string ("Materials/Glass") or null. T is an asset type (deriving engine::Asset), GameObject (a
// template) or a component type (the component of that type on a template's root).
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Asset.h"
#include "engine/core/WeakRef.h"

namespace engine {

class GameObject;

namespace detail {
template <class T>
using AssetHandle = std::conditional_t<std::is_base_of_v<Asset, T>, std::shared_ptr<T>, WeakRef<T>>;
}

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, detail::AssetHandle<T> handle)
        : path_(std::move(path)), handle_(std::move(handle)) {}

    /// The loaded asset (nullptr when unset, missing, or a destroyed template).
    T* get() const {
        if constexpr (std::is_base_of_v<Asset, T>)
            return handle_.get();
        else
            return handle_.Get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    const std::string& path() const { return path_; }
    const detail::AssetHandle<T>& handle() const { return handle_; }
    void Reset() {
        path_.clear();
        handle_ = {};
    }

private:
    std::string path_;
    detail::AssetHandle<T> handle_;
};

}  // namespace engine
