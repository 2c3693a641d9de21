#pragma once
// A record that is also an ordered list of records of type T (the world list, a world's stages,
// the skin, hat and booster lists). List order is game order. The editor-only folder pointers of
// the designers' tool are not kept: nothing reads them at run time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "game/stage/BaseData.h"

template <class T>
class ListBaseData : public BaseData {
public:
    /// The listed records, by resource path in content; a path that did not load is an empty entry.
    std::vector<std::shared_ptr<T>> Datas;

    /// The first listed record with that id, or nullptr.
    T* GetData(std::string_view id) const {
        for (const auto& data : Datas)
            if (data && data->HasSameID(id)) return data.get();
        return nullptr;
    }
    bool Has(std::string_view id) const { return GetData(id) != nullptr; }
};

/// Registers a list record type: its own fields plus `Datas` (inherits BaseData's).
template <class List>
engine::TypeBuilder<List> RegisterListType(engine::ComponentRegistry& registry, std::string name) {
    auto builder = registry.Register<List, BaseData>(std::move(name));
    builder.Field("Datas", &List::Datas, "the listed records, in game order (resource paths)");
    return builder;
}
