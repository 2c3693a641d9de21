/*
 * Resolves the nodes and colours of a model, walking from a variant through its bases, and creates
 * materials on first use. MaterialFor asks the virtual PaletteColor, so parts that belong to a
 * base's nodes take the colours of the variant they are built for.
 */
#include "engine/anim/ModelAsset.h"

#include "engine/render/Material.h"

namespace engine {

namespace {
// Variants may chain; this many hops means the chain loops back on itself.
constexpr int kMaxBaseDepth = 8;
}  // namespace

const ModelColor* ModelAsset::OwnColor(const std::string& name) const {
    for (const ModelColor& c : palette)
        if (c.name == name) return &c;
    return nullptr;
}

Color ModelAsset::PaletteColor(const std::string& name, bool* found) const {
    const ModelColor* c = OwnColor(name);
    if (found) *found = c != nullptr;
    return c ? c->color : Color::White();
}

// Variants may chain; a chain this long loops back on itself (content error).
const ModelNode& ModelVariant::EffectiveRoot() const {
    static const ModelNode empty;
    const ModelAsset* m = base.get();
    for (int depth = 0; m && depth < kMaxBaseDepth; ++depth) {
        auto* v = dynamic_cast<const ModelVariant*>(m);
        if (!v) return m->root;
        m = v->base.get();
    }
    // Reached when a base is missing or the hop limit runs out; the static node keeps the returned
    // reference valid.
    return empty;
}

Color ModelVariant::PaletteColor(const std::string& name, bool* found) const {
    const ModelAsset* m = this;
    for (int depth = 0; m && depth < kMaxBaseDepth; ++depth) {
        if (auto* v = dynamic_cast<const ModelVariant*>(m)) {
            if (const ModelColor* c = v->OwnColor(name)) {
                if (found) *found = true;
                return c->color;
            }
            m = v->base.get();
        } else {
            // The qualified call skips virtual dispatch: m is known not to be a variant, so this
            // searches its own palette, sets `found` and ends the walk.
            return m->ModelAsset::PaletteColor(name, found);
        }
    }
    if (found) *found = false;
    return Color::White();
}

std::shared_ptr<Material> ModelAsset::MaterialFor(const ModelPart& part) const {
    const std::string key = part.material.empty() ? "#" + part.color.ToHexRGBA() : part.material;
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    const Color color = part.material.empty() ? part.color : PaletteColor(part.material);
    auto material = Material::Create(name() + "/" + key, color);
    // Kept per asset by key, so a palette change after this does not recolour an entry already
    // made.
    materials_.emplace(key, material);
    return material;
}

}  // namespace engine
