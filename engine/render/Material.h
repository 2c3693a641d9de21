#pragma once
// How a surface is drawn: a shading model and named properties (colours, floats, textures with
// tiling and offset). Property names follow the common shader conventions, so game code can
// write "_BaseColor" and content can say "_Color"; the aliases name the same property:
//   "_BaseColor" (alias "_Color")   main colour, alpha < 1 makes an Auto surface transparent
//   "_MainTex"   (alias "_BaseMap") main texture, multiplied by the colour; tiling and offset
//   "_EmissionColor"                added after lighting (black: none)
//   "_TopColor", "_HorizonColor", "_BottomColor", "_Exponent"   the Sky model's gradient
//   "_PatternColor", "_PatternScale", "_PatternWidth"   the procedural pattern (below)
//   "_TileScale"                    world units one repeat of the surface tile covers (below)
//
// Procedural patterns (Lit and Unlit), drawn by the shader without a texture, mixing the base
// colour with "_PatternColor":
//   Grid      lines "_PatternWidth" (fraction of a tile, default 0.05) wide every
//             "_PatternScale" world units (default 1)
//   Checker   squares of "_PatternScale" world units
//   Stripes   diagonal bands "_PatternScale" world units apart, half of each in the pattern
//             colour (hazard stripes)
//   Gradient  from the base colour at the bottom of the shape to the pattern colour at its top
// Grid, Checker and Stripes are laid in world space on the plane the surface faces most (x-z
// for floors, x-y or z-y for walls), so tiles stay square on scaled and stretched boxes and
// line up across neighbouring blocks.
//
// A surface tile (SurfaceTile.h: one square of the generated surface atlas, content
// Textures/Surfaces/<name>) is laid the same way, in world space on the plane the surface faces
// most, one repeat every "_TileScale" world units (default 1), and multiplies the colour after the
// pattern is mixed in: planks, stone or grass in the material's own colour.
// Materials are shared assets; a renderer makes its own copy before the first change through
// MeshRenderer::material() (see MeshRenderer.h). Content keeps them in Materials/*.json.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class SurfaceTile;

enum class ShadingModel {
    Lit,    ///< one directional light plus ambient, and fog
    Unlit,  ///< colour x texture, and fog
    Sky,    ///< a sky material: vertical gradient (or solid colour) drawn behind everything
};

enum class SurfaceType {
    Auto,  ///< opaque unless the base colour's alpha is below 1
    Opaque,
    Transparent,  ///< blended, drawn after opaque surfaces, back to front
};

enum class SurfacePattern { None, Grid, Checker, Stripes, Gradient };

enum class BlendMode {
    Alpha,     ///< colour * alpha + background * (1 - alpha)
    Additive,  ///< colour * alpha + background (glows, sparks)
};

std::optional<ShadingModel> ShadingModelFromName(std::string_view name);
std::string_view ShadingModelName(ShadingModel model);

class Material : public Asset {
public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kBaseMap = "_BaseMap";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kTopColor = "_TopColor";
    static constexpr std::string_view kHorizonColor = "_HorizonColor";
    static constexpr std::string_view kBottomColor = "_BottomColor";
    static constexpr std::string_view kExponent = "_Exponent";
    static constexpr std::string_view kPatternColor = "_PatternColor";
    static constexpr std::string_view kPatternScale = "_PatternScale";
    static constexpr std::string_view kPatternWidth = "_PatternWidth";
    static constexpr std::string_view kTileScale = "_TileScale";

    explicit Material(std::string name = "Material", ShadingModel shading = ShadingModel::Lit);
    static std::shared_ptr<Material> Create(std::string name, Color baseColor,
                                            ShadingModel shading = ShadingModel::Lit);
    /// A copy with the same properties, named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    ShadingModel shading() const { return shading_; }
    void SetShading(ShadingModel shading);
    SurfaceType surface() const { return surface_; }
    void SetSurface(SurfaceType surface);
    BlendMode blend() const { return blend_; }
    void SetBlend(BlendMode blend);
    /// Whether this material is drawn blended, after the opaque ones.
    bool IsTransparent() const;
    SurfacePattern pattern() const { return pattern_; }
    void SetPattern(SurfacePattern pattern);

    // -- Named properties ------------------------------------------------------------------
    /// Colours: unset known names read their default (white base, black emission, the default
    /// sky gradient); unknown names read clear (0, 0, 0, 0).
    void SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// Unset floats read 0 (except "_Exponent", "_PatternScale" and "_TileScale", 1, and
    /// "_PatternWidth", 0.05).
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;
    /// True once the property was set on this material (colour, float or texture slot).
    bool HasProperty(std::string_view name) const;
    /// The name a property is stored under ("_Color" gives "_BaseColor").
    static std::string_view CanonicalName(std::string_view name);

    // -- Shorthands for the main colour and texture ---------------------------------------------
    Color color() const { return GetColor(kBaseColor); }
    void SetColor(Color color) { SetColor(kBaseColor, color); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(kMainTex, offset); }
    Vec2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vec2 scale) { SetTextureScale(kMainTex, scale); }

    Color emissionColor() const { return GetColor(kEmissionColor); }
    void SetEmissionColor(Color color) { SetColor(kEmissionColor, color); }
    // The Sky model's gradient.
    Color skyTopColor() const { return GetColor(kTopColor); }
    void SetSkyTopColor(Color color) { SetColor(kTopColor, color); }
    Color skyHorizonColor() const { return GetColor(kHorizonColor); }
    void SetSkyHorizonColor(Color color) { SetColor(kHorizonColor, color); }
    Color skyBottomColor() const { return GetColor(kBottomColor); }
    void SetSkyBottomColor(Color color) { SetColor(kBottomColor, color); }
    float skyExponent() const { return GetFloat(kExponent); }
    void SetSkyExponent(float exponent) { SetFloat(kExponent, exponent); }
    // The procedural pattern.
    Color patternColor() const { return GetColor(kPatternColor); }
    void SetPatternColor(Color color) { SetColor(kPatternColor, color); }
    float patternScale() const { return GetFloat(kPatternScale); }
    void SetPatternScale(float worldUnits) { SetFloat(kPatternScale, worldUnits); }
    float patternWidth() const { return GetFloat(kPatternWidth); }
    void SetPatternWidth(float fraction) { SetFloat(kPatternWidth, fraction); }

    // The surface tile.
    const std::shared_ptr<SurfaceTile>& tile() const { return tile_; }
    void SetTile(std::shared_ptr<SurfaceTile> tile);
    float tileScale() const { return GetFloat(kTileScale); }
    void SetTileScale(float worldUnits) { SetFloat(kTileScale, worldUnits); }

    /// Bumped by every change (backends and caches compare it).
    std::uint32_t version() const { return version_; }

private:
    struct ColorProperty {
        std::string name;
        Color value;
    };
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct TextureProperty {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vec2 scale{1.f};
        Vec2 offset{0.f};
    };
    TextureProperty& TextureSlot(std::string_view canonical);
    const TextureProperty* FindTexture(std::string_view canonical) const;

    ShadingModel shading_;
    SurfaceType surface_ = SurfaceType::Auto;
    BlendMode blend_ = BlendMode::Alpha;
    SurfacePattern pattern_ = SurfacePattern::None;
    std::shared_ptr<SurfaceTile> tile_;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureProperty> textures_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
