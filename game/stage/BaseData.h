#pragma once
// Base of every designer data record (worlds, stages, skins, hats, boosters, vehicles, themes,
// configurations): an id and the display fields. Records are loaded once and never change at run
// time; what changes is kept in the settings store under keys built from the id.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine::ui {
class Sprite;
}

class BaseData : public engine::Asset {
public:
    /// Identifier, unique within its list; every lookup compares ids exactly (case-sensitive).
    std::string ID;
    /// Display name.
    std::string Name;
    /// Display text.
    std::string Description;
    /// Icon (may be empty).
    std::shared_ptr<engine::ui::Sprite> Avatar;
    /// Sort key of the lists that sort their records (shop and skin lists).
    int SortPriority = 0;

    bool HasSameID(const BaseData* data) const { return data && ID == data->ID; }
    bool HasSameID(std::string_view compareID) const { return ID == compareID; }
};

/// The editor's group labels of the fields above; they only arrange the fields in an inspector.
struct BaseDataConst {
    static constexpr const char* NameGroup = "Infors/Name";
    static constexpr const char* IDGroup = "Infors/ID";
    static constexpr const char* DescriptionGroup = "Infors/Description";
    static constexpr const char* InforsGroup = "Infors";
};
