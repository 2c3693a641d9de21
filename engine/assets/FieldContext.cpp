/*
 * Tracks the position of a read inside the JSON and turns references into text or into copied
 * objects. Key and Index append to one path string and return a scope that cuts it back to its
 * former length, so nested scopes must end in reverse order. Error puts that path into its line,
 * so a scope has to be held while its value is read.
 */
#include "engine/assets/FieldContext.h"

#include "engine/assets/ResourceStore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

ReadContext::ReadContext(std::string file, ResourceStore* store, std::string basePath)
    : file_(std::move(file)), path_(std::move(basePath)), store_(store) {}

// The dot is left out at the start: "transform" and then "position" gives "transform.position",
// and ending the inner scope cuts it back to 9 characters.
ReadContext::PathScope ReadContext::Key(std::string_view key) {
    const size_t keep = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += key;
    return PathScope(path_, keep);
}

ReadContext::PathScope ReadContext::Index(size_t index) {
    const size_t keep = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return PathScope(path_, keep);
}

void ReadContext::Error(std::string_view message) {
    ++errors_;
    const std::string line =
        path_.empty() ? Format("{}: {}", file_, message) : Format("{}: {}: {}", file_, path_, message);
    if (store_)
        store_->ReportError(line);
    else
        Log::Error("{}", line);
}

std::shared_ptr<Asset> ReadContext::LoadAsset(std::string_view path) {
    if (!store_) {
        Error(Format("cannot load \"{}\": no resource store", path));
        return nullptr;
    }
    return store_->LoadAsset(path, this);
}

GameObject* ReadContext::LoadTemplate(std::string_view path) {
    if (!store_) {
        Error(Format("cannot load \"{}\": no resource store", path));
        return nullptr;
    }
    return store_->LoadTemplate(path, this);
}

std::string WriteContext::ReferenceTo(const Object* target) const {
    if (!target) return {};
    // The local id is tried first, so a target inside the written tree becomes "#id" even if it is
    // also a template root.
    if (localIdOf) {
        std::string id = localIdOf(target);
        if (!id.empty()) return "#" + id;
    }
    // Outside the written tree: a template root (or a component on one) is written as its path.
    if (store_) {
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        if (!go)
            if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
        if (go)
            if (const std::string* path = store_->PathOfTemplate(go)) return *path;
    }
    return {};
}

Object* CopyContext::Map(Object* original) const {
    if (!original) return nullptr;
    auto it = remap.find(original);
    return it == remap.end() ? original : it->second;
}

Transform* CopyContext::Map(Transform* original) const {
    if (!original) return nullptr;
    // The table is searched by the owning GameObject, so that object's entry must map to a
    // GameObject for the cast to hold.
    auto it = remap.find(original->gameObject());
    return it == remap.end() ? original : static_cast<GameObject*>(it->second)->transform();
}

}  // namespace engine
