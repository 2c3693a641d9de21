#pragma once
// The game's door to content: loads by resource path through the default ResourceStore.
//
//   GameObject* icon = Resources::Load<GameObject>("Prefabs/JumpIcon");  // a template; copy it
//   PlayGUI* gui = Resources::Load<PlayGUI>("GUI/PlayGUI");              // its root's component
//   auto worlds = Resources::Load<ListWorldDataW>("Datas/_List/Worlds"); // shared record, or
//                                                                        // nullptr + error if the
//                                                                        // file holds another type
//   auto any = Resources::Load<Asset>("Datas/_List/Skins");              // no type check: test it
//   auto skins = std::dynamic_pointer_cast<ListShopDataW>(any);          // with dynamic_cast
//   auto req = Resources::LoadAsync<ListWorldDataW>("Datas/_List/Worlds");
//   co_await WaitUntil(isDone);  ... req->asset()
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/ResourceStore.h"

namespace engine {

class Resources {
public:
    /// The folder resource paths are relative to (the app passes the source tree's content/
    /// unless $OBBY_CONTENT_DIR is set). Forgets everything loaded before.
    static void SetContentRoot(std::string root) { ResourceStore::Default().SetContentRoot(std::move(root)); }
    static const std::string& contentRoot() { return ResourceStore::Default().contentRoot(); }
    static ResourceStore& store() { return ResourceStore::Default(); }

    /// Blocking load (cached): see the header comment for what T may be.
    template <class T>
    static LoadResult<T> Load(std::string_view path) {
        ResourceStore& s = store();
        if constexpr (std::is_base_of_v<Asset, T>) {
            auto asset = s.LoadAsset(path);
            return detail::TypedLoadResult<T>(&s, std::string(path), asset, nullptr);
        } else {
            GameObject* root = s.LoadTemplate(path);
            return detail::TypedLoadResult<T>(&s, std::string(path), nullptr, root);
        }
    }

    /// Like Load, but a path with no file is not an error (nullptr, nothing logged), for callers
    /// that report a missing asset in their own words. Problems inside an existing file are logged.
    template <class T>
    static LoadResult<T> TryLoad(std::string_view path) {
        if (!Exists(path)) return LoadResult<T>{};
        return Load<T>(path);
    }
    /// True when a file exists for the resource path.
    static bool Exists(std::string_view path) { return store().Exists(path); }

    /// Non-blocking load; poll the request once per frame.
    template <class T>
    static std::shared_ptr<AssetRequest<T>> LoadAsync(std::string_view path) {
        auto request = std::make_shared<AssetRequest<T>>(std::string(path));
        store().StartAsync(request);
        return request;
    }

    /// Forgets every cached asset and template.
    static void UnloadAll() { store().Clear(); }
};

}  // namespace engine
