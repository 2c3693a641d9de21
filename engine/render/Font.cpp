/*
 * Turns text into textured quads with FreeType. Load opens a face and creates a white, transparent
 * atlas; GetGlyph rasterises a glyph at a pixel size on first use, packs it into the atlas and
 * caches its metrics; Layout places the glyphs, wraps lines and emits quads with atlas
 * coordinates. Atlas, glyph cache, shelf position and generation counter belong together: when the
 * atlas runs full, GrowOrReset changes them as one and raises the generation, which tells holders
 * of older layouts that their coordinates are out of date.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
constexpr int kInitialAtlasSize = 1024;
constexpr int kMaxAtlasSize = 2048;
// Empty pixels between glyphs, so that linear filtering does not pick up a neighbour's edge.
constexpr int kPadding = 1;
std::uint64_t GlyphKey(char32_t cp, int pixelSize) {
    // The size fills the low 16 bits, and GetGlyph's limit of 512 keeps it there: U+0041 at 32 px
    // gives 0x410020.
    return (std::uint64_t(cp) << 16) | std::uint64_t(pixelSize);
}
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}
}  // namespace

// Owns the FreeType handles and remembers which pixel size the face is set to.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int currentPixelSize = 0;
    float unitsPerEm = 2048.f;

    ~Impl() {
        // The face goes first, because closing the library also destroys the faces it still holds.
        // Either handle is null when Load stopped early.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    bool SetPixelSize(int px) {
        if (px == currentPixelSize) return true;
        // The remembered size changes only after success, so a failed size is tried again next
        // time.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentPixelSize = px;
        return true;
    }
};

// Defined here because deleting the Impl needs its complete type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> font(new Font());
    font->path_ = path;
    font->impl_ = std::make_unique<Impl>();
    Impl& impl = *font->impl_;
    if (FT_Init_FreeType(&impl.library) != 0) {
        Log::Error("Font: FreeType failed to start (loading '{}')", path);
        // Returning drops the last reference to the font, and Impl's destructor then releases
        // whatever was already opened.
        return nullptr;
    }
    if (FT_New_Face(impl.library, path.c_str(), 0, &impl.face) != 0) {
        Log::Error("Font: cannot open font file '{}'", path);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(impl.face)) {
        Log::Error("Font: '{}' is not a scalable font", path);
        return nullptr;
    }
    impl.unitsPerEm = static_cast<float>(impl.face->units_per_EM);
    font->atlas_ = std::make_unique<Texture>(kInitialAtlasSize, kInitialAtlasSize, TextureFilter::Linear);
    // White everywhere: the glyph shape lives in alpha, so tinting by vertex colour just works.
    font->atlas_->Fill(Color(1, 1, 1, 0));
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Loaded once: a failed load stays nullptr for the rest of the run and is not tried again.
    static std::shared_ptr<Font> font = Load(kDefaultPath);
    return font;
}

float Font::LineHeight(float size) const {
    // Face metrics are in font units, so they scale by size over units per em: a height of 2400 at
    // 2048 units and size 32 gives 37.5.
    return impl_->face->height / impl_->unitsPerEm * size;
}
float Font::Ascent(float size) const {
    return impl_->face->ascender / impl_->unitsPerEm * size;
}
float Font::Descent(float size) const {
    // FreeType's descender is negative below the baseline; the sign is flipped to give a positive
    // distance.
    return -impl_->face->descender / impl_->unitsPerEm * size;
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    FT_Face face = impl_->face;
    if (!FT_HAS_KERNING(face)) return 0.f;
    const FT_UInt l = FT_Get_Char_Index(face, left), r = FT_Get_Char_Index(face, right);
    // Index 0 means the font lacks the character, so there is no pair to look up.
    if (l == 0 || r == 0) return 0.f;
    FT_Vector delta{};
    // Unscaled kerning is in font units and so does not depend on the pixel size the face is set
    // to: -128 of 2048 units at size 32 moves the pen by -2.
    if (FT_Get_Kerning(face, l, r, FT_KERNING_UNSCALED, &delta) != 0) return 0.f;
    return static_cast<float>(delta.x) / impl_->unitsPerEm * size;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, codepoint) != 0;
}

// The returned reference points into the cache, which a later call may clear when it has to
// rebuild the atlas. Copy what you need before asking for another glyph.
const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::uint64_t key = GlyphKey(codepoint, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // Missing code points draw as the replacement character (or '?', or the notdef box).
    FT_Face face = impl_->face;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0) index = FT_Get_Char_Index(face, Utf8::kReplacement);
    if (index == 0) index = FT_Get_Char_Index(face, U'?');

    Glyph glyph;
    glyph.codepoint = codepoint;
    glyph.pixelSize = pixelSize;
    if (!impl_->SetPixelSize(pixelSize) ||
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        Log::Error("Font '{}': cannot rasterise U+{} at {} px", path_, static_cast<std::uint32_t>(codepoint),
                   pixelSize);
        // Failures are cached too, so the same glyph is not rasterised and logged again on every
        // layout.
        return glyphs_.emplace(key, glyph).first->second;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType advances count 64ths of a pixel: 640 is 10 pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.f;
    glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
    glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};

    // Glyphs without a bitmap, such as spaces, keep their advance but take no atlas room.
    if (bitmap.width > 0 && bitmap.rows > 0) {
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        PixelRect rect;
        if (!PackGlyph(w, h, rect)) {
            // One retry is enough, as the call leaves either a larger atlas or an empty one; a
            // glyph that still fails cannot fit.
            GrowOrReset();
            if (!PackGlyph(w, h, rect)) {
                Log::Error("Font '{}': glyph U+{} at {} px does not fit the atlas", path_,
                           static_cast<std::uint32_t>(codepoint), pixelSize);
                return glyphs_.emplace(key, glyph).first->second;
            }
        }
        // FreeType rows run top-down; atlas rows bottom-up.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            // Rows are pitch bytes apart, which can be more than the bitmap's width.
            const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            // For a bitmap of 3 rows, source row 0 goes to row 2.
            std::uint8_t* dst = &rgba[static_cast<size_t>(h - 1 - y) * w * 4];
            for (int x = 0; x < w; ++x) {
                dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                dst[x * 4 + 3] = src[x];
            }
        }
        atlas_->SetPixels(rect, rgba);
        glyph.atlasRect = rect;
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// Fills the atlas in shelves, left to right and then upwards, each as high as its tallest glyph.
// The shelf position may already have moved on when it returns false; GrowOrReset sets it anew
// before the retry.
bool Font::PackGlyph(int width, int height, PixelRect& out) {
    const int atlasW = atlas_->width(), atlasH = atlas_->height();
    // In an atlas 1024 wide, a 30 pixel glyph at x 1000 would need 1031, so it opens a new shelf.
    if (shelfX_ + width + kPadding > atlasW) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > atlasH || width + 2 * kPadding > atlasW) return false;
    out = {shelfX_, shelfY_, width, height};
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

void Font::GrowOrReset() {
    // Raised in both cases, since growing changes the UVs and rebuilding moves the glyphs.
    ++generation_;
    if (atlas_->width() < kMaxAtlasSize) {
        // Glyph pixel rectangles stay valid; their UVs change with the size.
        const int oldH = atlas_->height();
        atlas_->Resize(atlas_->width() * 2, atlas_->height() * 2);
        // The added area is cleared in two rectangles: the full-width strip above the old pixels,
        // then the right half beside them. From 1024 to 2048 these are 2048 by 1024 and 1024 by
        // 1024.
        std::vector<std::uint8_t> blank(static_cast<size_t>(atlas_->width()) * (atlas_->height() - oldH) * 4,
                                        0);
        for (size_t i = 0; i < blank.size(); i += 4) blank[i] = blank[i + 1] = blank[i + 2] = 255;
        atlas_->SetPixels(PixelRect{0, oldH, atlas_->width(), atlas_->height() - oldH}, blank);
        std::vector<std::uint8_t> side(static_cast<size_t>(atlas_->width() / 2) * oldH * 4, 0);
        for (size_t i = 0; i < side.size(); i += 4) side[i] = side[i + 1] = side[i + 2] = 255;
        atlas_->SetPixels(PixelRect{atlas_->width() / 2, 0, atlas_->width() / 2, oldH}, side);
        // Continue packing on fresh shelves above the old area.
        shelfY_ = oldH + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
        return;
    }
    Log::Warning("Font '{}': glyph atlas full, rebuilding it", path_);
    // The cache has to go together with the pixels, or its rectangles would point at blank or
    // reused areas. Glyphs come back as they are next asked for.
    glyphs_.clear();
    atlas_->Fill(Color(1, 1, 1, 0));
    shelfX_ = shelfY_ = kPadding;
    shelfHeight_ = 0;
}

TextLayout Font::Layout(std::string_view utf8, const TextLayoutOptions& options) {
    TextLayout layout;
    const float size = std::max(options.size, 0.f);
    const int raster =
        options.rasterSize > 0 ? options.rasterSize : std::max(1, static_cast<int>(std::lround(size)));
    // Glyph metrics are in raster pixels and the layout in units of size: size 16 rasterised at 32
    // gives 0.5.
    const float scale = size / static_cast<float>(raster);
    layout.lineHeight = LineHeight(size) * options.lineSpacing;
    layout.ascent = Ascent(size);

    const std::u32string text = Utf8::Decode(utf8);

    // Step 1: pen positions of every code point, breaking lines at '\n' and by width.
    struct Placed {
        char32_t cp;
        float x;
        int line;
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    std::vector<float> lineWidths{0.f};
    float penX = 0.f;
    int line = 0;
    size_t lineStart = 0;  // index in `placed` of the current line's first glyph
    char32_t previous = 0;
    const auto widthOf = [&](size_t from, size_t to) {
        // Visible width of placed[from, to): up to the end of the last non-space glyph.
        float w = 0.f;
        for (size_t i = from; i < to; ++i)
            if (!IsSpace(placed[i].cp)) {
                const Glyph& g = GetGlyph(placed[i].cp, raster);
                w = std::max(w, placed[i].x + g.advance * scale);
            }
        return w;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t cp = text[i];
        // Dropped so that "\r\n" makes one line break.
        if (cp == U'\r') continue;
        if (cp == U'\n') {
            lineWidths[line] = widthOf(lineStart, placed.size());
            ++line;
            lineWidths.push_back(0.f);
            lineStart = placed.size();
            penX = 0.f;
            // No kerning across a line break.
            previous = 0;
            continue;
        }
        const Glyph& glyph = GetGlyph(cp, raster);
        if (previous) penX += Kerning(previous, cp, size);
        // Read before any wrapping below, because widthOf calls GetGlyph and may invalidate the
        // reference.
        const float advance = glyph.advance * scale;
        // A space never starts a wrap, and a line holds at least one glyph before it can break, so
        // a glyph wider than maxWidth still gets placed.
        if (options.maxWidth > 0.f && !IsSpace(cp) && penX + advance > options.maxWidth &&
            placed.size() > lineStart) {
            // Break after the last space of this line if there is one, else before this glyph.
            size_t breakAt = placed.size();
            for (size_t j = placed.size(); j > lineStart; --j)
                if (IsSpace(placed[j - 1].cp)) {
                    breakAt = j;
                    break;
                }
            lineWidths[line] = widthOf(lineStart, breakAt);
            ++line;
            lineWidths.push_back(0.f);
            // Move the carried-over word to the new line.
            const float shift = breakAt < placed.size() ? placed[breakAt].x : penX;
            for (size_t j = breakAt; j < placed.size(); ++j) {
                placed[j].x -= shift;
                placed[j].line = line;
            }
            penX -= shift;
            lineStart = breakAt;
            // Leading spaces of a wrapped line take no room.
            while (lineStart < placed.size() && IsSpace(placed[lineStart].cp)) ++lineStart;
        }
        placed.push_back({cp, penX, line});
        penX += advance;
        previous = cp;
    }
    // Closes the last line, which no break has measured; empty text ends as one line of width 0.
    lineWidths[line] = widthOf(lineStart, placed.size());

    // Step 2: block size and per-line alignment offsets.
    layout.lineCount = line + 1;
    layout.lineWidths = lineWidths;
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float blockWidth = options.maxWidth > 0.f ? options.maxWidth : widest;
    // Line height counts between baselines only: two lines with line height 20, ascent 15 and
    // descent 4 are 39 high.
    layout.size = {blockWidth, layout.lineHeight * static_cast<float>(layout.lineCount - 1) + layout.ascent +
                                   Descent(size)};
    // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    const auto alignOffset = [&](int l) {
        switch (options.alignment) {
            case TextAlignment::Center:
                return (blockWidth - lineWidths[l]) * 0.5f;
            case TextAlignment::Right:
                return blockWidth - lineWidths[l];
            default:
                return 0.f;
        }
    };

    // Step 3: quads of the visible glyphs. Leading spaces of wrapped lines are skipped above by
    // line width only, so skip their quads too (they have no bitmap anyway).
    const float invW = 1.f / static_cast<float>(atlas_->width()),
                invH = 1.f / static_cast<float>(atlas_->height());
    for (const Placed& p : placed) {
        const Glyph& g = GetGlyph(p.cp, raster);
        if (g.atlasRect.empty()) continue;
        // The origin is the block's top left with y up, so baselines are negative and sink with
        // each line.
        const float baseline = -(layout.ascent + layout.lineHeight * static_cast<float>(p.line));
        GlyphQuad q;
        q.codepoint = p.cp;
        q.line = p.line;
        q.min = {alignOffset(p.line) + p.x + g.bearing.x * scale,
                 baseline + (g.bearing.y - g.size.y) * scale};
        q.max = {q.min.x + g.size.x * scale, baseline + g.bearing.y * scale};
        q.uvMin = {g.atlasRect.x * invW, g.atlasRect.y * invH};
        q.uvMax = {(g.atlasRect.x + g.atlasRect.width) * invW, (g.atlasRect.y + g.atlasRect.height) * invH};
        layout.quads.push_back(q);
    }
    // Taken last, after the GetGlyph calls above, any of which may have raised it.
    layout.atlasGeneration = generation_;
    return layout;
}

Vec2 Font::MeasureString(std::string_view utf8, float size, float maxWidth) {
    TextLayoutOptions options;
    options.size = size;
    options.maxWidth = maxWidth;
    // Measuring runs a full layout, so it also rasterises glyphs and may grow or rebuild the
    // atlas.
    return Layout(utf8, options).size;
}

}  // namespace engine
