#pragma once
// A TrueType font rasterised on demand into a glyph atlas (one Texture, white with coverage in
// alpha), with the metrics to lay text out: advances, kerning, ascent, line height, measuring
// and line breaking of UTF-8 strings. World-space text and the UI's Text both draw the quads
// that Layout returns, with the atlas texture.
//
// Glyphs are rasterised at whole pixel sizes; a layout at size S uses raster size S unless told
// otherwise (world text asks for one larger raster size and scales it). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// One rasterised glyph at one pixel size. Metrics are in pixels of that size, +y up.
struct Glyph {
    char32_t codepoint = 0;
    int pixelSize = 0;
    /// Bitmap size in pixels (0 x 0 for blanks such as the space).
    Vec2 size{0.f};
    /// From the pen position on the baseline to the bitmap's top-left corner (y above the baseline).
    Vec2 bearing{0.f};
    /// Pen advance in pixels.
    float advance = 0.f;
    /// Bitmap rectangle in the atlas, in pixels (bottom-left origin).
    PixelRect atlasRect;
};

enum class TextAlignment { Left, Center, Right };

struct TextLayoutOptions {
    /// Em size of the text, in output units (pixels for UI, world units for world text).
    float size = 32.f;
    /// Wrap lines at spaces (or inside a word too long for a line) beyond this width; 0: never.
    float maxWidth = 0.f;
    TextAlignment alignment = TextAlignment::Left;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.f;
    /// Pixel size to rasterise at; 0 means round(size). Quads are scaled to `size`.
    int rasterSize = 0;
};

/// A glyph placed in a layout. Coordinates are relative to the block's top-left corner with
/// +y up, so the whole block lies at y <= 0.
struct GlyphQuad {
    Vec2 min{0.f}, max{0.f};
    Vec2 uvMin{0.f}, uvMax{0.f};
    char32_t codepoint = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    /// Width of the widest line (or maxWidth when wrapping) and height of all lines.
    Vec2 size{0.f};
    int lineCount = 0;
    /// Width of each line, without trailing spaces.
    std::vector<float> lineWidths;
    float lineHeight = 0.f;
    float ascent = 0.f;
    /// The atlas generation the UVs belong to (see Font::atlasGeneration).
    std::uint32_t atlasGeneration = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Opens a TTF/OTF file. Nothing, with a logged error naming the file, on failure.
    static std::shared_ptr<Font> Load(const std::string& path);
    /// DejaVu Sans, opened once and shared (nullptr, logged, when the file is missing).
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return path_; }
    /// Distance between baselines of consecutive lines at em size `size`.
    float LineHeight(float size) const;
    /// Height above the baseline of the tallest glyphs, at em size `size`.
    float Ascent(float size) const;
    /// Depth below the baseline (a positive number), at em size `size`.
    float Descent(float size) const;
    /// Kerning adjustment between two code points (usually negative), at em size `size`.
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    /// The glyph of `codepoint` at a whole pixel size (1..512), rasterised on first use.
    /// Missing code points give the font's replacement glyph.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);

    TextLayout Layout(std::string_view utf8, const TextLayoutOptions& options);
    /// Size of the laid-out block (width, height).
    Vec2 MeasureString(std::string_view utf8, float size, float maxWidth = 0.f);

    /// The glyph atlas (its pixels: white, coverage in alpha).
    Texture& atlas() { return *atlas_; }
    TextureId atlasTexture() const { return atlas_->id(); }
    /// Changes when earlier UVs become stale (the atlas grew or was rebuilt); layouts made
    /// with an older generation must be redone.
    std::uint32_t atlasGeneration() const { return generation_; }

private:
    Font() = default;
    struct Impl;
    bool PackGlyph(int width, int height, PixelRect& out);
    void GrowOrReset();

    std::string path_;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Texture> atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // Shelf packer state.
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::uint32_t generation_ = 1;
};

}  // namespace engine
