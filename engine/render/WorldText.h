#pragma once
// A text label in the world (names over stands, a count-down over the character). The text
// lies in the object's local XY plane, reading along +X and seen from its -Z side (by a camera
// that looks along the object's +Z), or always faces the camera when `billboard` is set.
// The object's scale applies. Drawn blended with the font's glyph atlas.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/QuadDrawer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class WorldText : public QuadDrawer {
public:
    std::string text;
    /// Em size of the text, world units.
    float size = 1.f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Wrap width in world units (0: no wrapping).
    float maxWidth = 0.f;
    float lineSpacing = 1.f;
    bool billboard = false;
    /// Nothing: the default font.
    std::shared_ptr<Font> font;

    /// Width and height of the laid-out block in world units (before the object's scale).
    Vec2 Measure();
    /// Glyph quads relative to the object's position, in world units before scale (what is drawn).
    const TextLayout& layout();
    /// Offset of the block's top-left corner from the object's position, from `anchor`.
    Vec2 AnchorOffset();

    void AppendQuads(QuadSink& sink) override;

private:
    /// Raster size of world text glyphs (pixels per em).
    static constexpr int kRasterSize = 64;
    Font* ResolvedFont();
    TextLayout layout_;
    std::string layoutText_;
    float layoutMaxWidth_ = -1.f, layoutSpacing_ = -1.f;
    TextAlignment layoutAlignment_ = TextAlignment::Left;
    Font* layoutFont_ = nullptr;
};

}  // namespace engine
