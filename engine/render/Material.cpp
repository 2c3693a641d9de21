/*
 * Stores a material's state as a few enums, a tile and three name-keyed lists of colours, floats
 * and texture slots. Colour and texture names pass through CanonicalName first, so an alias and
 * its main name share one entry. A getter that finds no entry returns a default without storing
 * it, so reading never makes HasProperty true. The setters bump version_ even when the value is
 * unchanged, and code that compares versions then sees a change.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/SurfaceTile.h"

namespace engine {

namespace {
// Linear search that gives end() when the name is absent. V deduces to a const vector in const
// methods, so one template serves getters and setters.
template <class V>
auto FindByName(V& props, std::string_view name) {
    return std::find_if(props.begin(), props.end(), [&](const auto& p) { return p.name == name; });
}
/// Sky defaults: a light blue day.
constexpr Color kDefaultTop{0.25f, 0.52f, 0.92f, 1.f};
constexpr Color kDefaultHorizon{0.78f, 0.88f, 0.98f, 1.f};
constexpr Color kDefaultBottom{0.42f, 0.45f, 0.5f, 1.f};
}  // namespace

std::optional<ShadingModel> ShadingModelFromName(std::string_view name) {
    if (name == "Lit") return ShadingModel::Lit;
    if (name == "Unlit") return ShadingModel::Unlit;
    if (name == "Sky") return ShadingModel::Sky;
    return std::nullopt;
}

std::string_view ShadingModelName(ShadingModel model) {
    switch (model) {
        case ShadingModel::Unlit:
            return "Unlit";
        case ShadingModel::Sky:
            return "Sky";
        // Lit shares the default, so every value yields a name.
        default:
            return "Lit";
    }
}

Material::Material(std::string name, ShadingModel shading) : shading_(shading) {
    SetName(std::move(name));
}

// The colour becomes a stored entry even when it is white, and setting it leaves the new material
// at version 2.
std::shared_ptr<Material> Material::Create(std::string name, Color baseColor, ShadingModel shading) {
    auto m = std::make_shared<Material>(std::move(name), shading);
    m->SetColor(baseColor);
    return m;
}

// The lists are copied by value, but the textures and the tile stay shared through their pointers.
// The version is not carried over: the copy starts at 1, so versions only compare within one
// material. A new field must be added here too.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(name() + " (Instance)", shading_);
    copy->surface_ = surface_;
    copy->blend_ = blend_;
    copy->pattern_ = pattern_;
    copy->tile_ = tile_;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->textures_ = textures_;
    return copy;
}

void Material::SetShading(ShadingModel shading) {
    shading_ = shading;
    ++version_;
}

void Material::SetSurface(SurfaceType surface) {
    surface_ = surface;
    ++version_;
}

void Material::SetBlend(BlendMode blend) {
    blend_ = blend;
    ++version_;
}

bool Material::IsTransparent() const {
    switch (surface_) {
        case SurfaceType::Opaque:
            return false;
        case SurfaceType::Transparent:
            return true;
        // Auto: a base alpha of 0.5 gives true, while alpha 1 is transparent only with additive
        // blending.
        default:
            return color().a < 1.f || blend_ == BlendMode::Additive;
    }
}

std::string_view Material::CanonicalName(std::string_view name) {
    if (name == kColor) return kBaseColor;
    if (name == kBaseMap) return kMainTex;
    return name;
}

void Material::SetColor(std::string_view name, Color color) {
    name = CanonicalName(name);
    if (auto it = FindByName(colors_, name); it != colors_.end()) {
        it->value = color;
    } else {
        colors_.push_back({std::string(name), color});
    }
    ++version_;
}

Color Material::GetColor(std::string_view name) const {
    name = CanonicalName(name);
    if (auto it = FindByName(colors_, name); it != colors_.end()) return it->value;
    // The name is canonical by now, so an unset "_Color" also reads white here.
    if (name == kBaseColor) return Color::White();
    if (name == kEmissionColor) return Color::Black();
    if (name == kTopColor) return kDefaultTop;
    if (name == kHorizonColor) return kDefaultHorizon;
    if (name == kBottomColor) return kDefaultBottom;
    return Color::Clear();
}

// Float names are matched as given, without CanonicalName.
void Material::SetFloat(std::string_view name, float value) {
    if (auto it = FindByName(floats_, name); it != floats_.end()) {
        it->value = value;
    } else {
        floats_.push_back({std::string(name), value});
    }
    ++version_;
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = FindByName(floats_, name); it != floats_.end()) return it->value;
    if (name == kExponent || name == kPatternScale || name == kTileScale) return 1.f;
    return name == kPatternWidth ? 0.05f : 0.f;
}

void Material::SetPattern(SurfacePattern pattern) {
    pattern_ = pattern;
    ++version_;
}

void Material::SetTile(std::shared_ptr<SurfaceTile> tile) {
    tile_ = std::move(tile);
    ++version_;
}

// Finds the slot or appends one with no texture, scale 1 and offset 0. The name must already be
// canonical. A later push_back may move the vector's elements, so use the reference at once and
// don't keep it.
Material::TextureProperty& Material::TextureSlot(std::string_view canonical) {
    if (auto it = FindByName(textures_, canonical); it != textures_.end()) return *it;
    textures_.push_back({std::string(canonical), nullptr});
    return textures_.back();
}

// The read-only counterpart of TextureSlot: a missing slot gives nullptr and nothing is added.
const Material::TextureProperty* Material::FindTexture(std::string_view canonical) const {
    auto it = FindByName(textures_, canonical);
    return it == textures_.end() ? nullptr : &*it;
}

// Passing null clears the texture but keeps the slot with its scale and offset, so HasProperty
// stays true.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureSlot(CanonicalName(name)).texture = std::move(texture);
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureProperty* p = FindTexture(CanonicalName(name));
    return p ? p->texture : nullptr;
}

// Can be called before a texture is set: the slot is created empty, and a later SetTexture keeps
// this offset.
void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
    TextureSlot(CanonicalName(name)).offset = offset;
    ++version_;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureProperty* p = FindTexture(CanonicalName(name));
    return p ? p->offset : Vec2(0.f);
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
    TextureSlot(CanonicalName(name)).scale = scale;
    ++version_;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureProperty* p = FindTexture(CanonicalName(name));
    return p ? p->scale : Vec2(1.f);
}

// A texture slot counts even when only its offset or scale was set.
bool Material::HasProperty(std::string_view name) const {
    name = CanonicalName(name);
    return FindByName(colors_, name) != colors_.end() || FindByName(floats_, name) != floats_.end() ||
           FindTexture(name) != nullptr;
}

}  // namespace engine
