#pragma once
// Saves an object tree back to template JSON (the format TemplateBuilder reads): objects with
// their name, tag, layer, active flag and local transform, registered components with their
// fields, children. Objects and components that fields refer to get local ids ("#Door",
// "#Door.Spinner"); references to template roots outside the tree are written as their resource
// paths; other outside references cannot be expressed and are written as null (with a warning).
// Nested template instances are written expanded.
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class ResourceStore;

class TemplateWriter {
public:
    /// With `omitDefaults`, only fields whose value differs from the type's default are written
    /// (the loader fills the rest with defaults, so the tree loads back the same).
    static nlohmann::json Write(const GameObject& root, ResourceStore* store = nullptr,
                                bool omitDefaults = true);
};

}  // namespace engine
