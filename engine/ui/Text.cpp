/*
 * Turns a string into coloured glyph quads placed in a rectangle, and measures the text for
 * layout. OnPopulateMesh chooses a size, takes a left-aligned layout from Shape, places the block
 * and then shifts each line by its alignment. Shape keeps the last layout and reuses it while its
 * inputs still agree. RememberInputs and InputsChanged tell whether the drawn text is stale;
 * sizeInputs and SizeInputsAre do the same for what affects the preferred size.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSizeWatch.h"

namespace engine::ui {

namespace {

// Relies on the enum's values running row by row, three to a row: value 5 is column 2, row 1, so
// middle right.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

Font* Text::font() {
    // A load that gave no font counts as done too, so it is not tried again until `fontPath`
    // changes. Callers have to handle null.
    if (!fontLoaded_ || loadedFontPath_ != fontPath) {
        fontLoaded_ = true;
        loadedFontPath_ = fontPath;
        font_ = fontPath.empty() ? Font::Default() : Font::Load(fontPath);
    }
    return font_.get();
}

Text::Inputs Text::Current(float canvasScale) const {
    Inputs in;
    in.text = text;
    in.fontPath = fontPath;
    in.fontSize = fontSize;
    in.minSize = resizeTextMinSize;
    in.maxSize = resizeTextMaxSize;
    in.alignment = alignment;
    in.horizontal = horizontalOverflow;
    in.vertical = verticalOverflow;
    in.lineSpacing = lineSpacing;
    in.canvasScale = canvasScale;
    in.rich = supportRichText;
    in.bestFit = resizeTextForBestFit;
    // Quads carry UVs into the font's atlas, so a new generation makes even an unchanged text
    // stale.
    in.atlasGeneration = font_ ? font_->atlasGeneration() : 0;
    return in;
}

// Has to cover the same fields as Current: one missing here would change without the text being
// rebuilt.
bool Text::InputsChanged(float canvasScale) const {
    // Field by field, without copying the strings (this runs for every text every frame).
    const Inputs& b = built_;
    return text != b.text || fontPath != b.fontPath || fontSize != b.fontSize ||
           resizeTextMinSize != b.minSize || resizeTextMaxSize != b.maxSize || alignment != b.alignment ||
           horizontalOverflow != b.horizontal || verticalOverflow != b.vertical ||
           lineSpacing != b.lineSpacing || canvasScale != b.canvasScale || supportRichText != b.rich ||
           resizeTextForBestFit != b.bestFit || (font_ ? font_->atlasGeneration() : 0) != b.atlasGeneration;
}

void Text::RememberInputs(float canvasScale) {
    // Current is const and takes `font_` as it stands, so the font is loaded first. Otherwise
    // generation 0 would be stored and the next comparison could report a change that never
    // happened.
    font();
    built_ = Current(canvasScale);
}

TextLayoutOptions Text::Options(float size, float width, float canvasScale) const {
    TextLayoutOptions o;
    o.size = size;
    // A maximum width of 0 means no wrapping, so a wrapped text in an empty rectangle gets at
    // least 1.
    o.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(width, 1.f) : 0.f;
    o.alignment = Column(alignment) == 0
                      ? TextAlignment::Left
                      : (Column(alignment) == 1 ? TextAlignment::Center : TextAlignment::Right);
    o.lineSpacing = lineSpacing;
    // Glyphs are rasterised at their size on screen: size 14 at a canvas scale of 1.5 gives 21
    // pixels.
    o.rasterSize = std::clamp(static_cast<int>(std::lround(size * canvasScale)), 1, 512);
    return o;
}

// Colour and alignment are absent because the preferred sizes do not depend on them.
Text::SizeInputs Text::sizeInputs() const {
    return {text, fontPath, fontSize, lineSpacing, horizontalOverflow, supportRichText, isActiveAndEnabled()};
}

bool Text::SizeInputsAre(const SizeInputs& in) const {
    return text == in.text && fontPath == in.fontPath && fontSize == in.fontSize &&
           lineSpacing == in.lineSpacing && horizontalOverflow == in.horizontal &&
           supportRichText == in.rich && isActiveAndEnabled() == in.active;
}

float Text::preferredWidth() {
    TextSizeWatch::Noticed(*this);
    Font* f = font();
    if (!f) return 0.f;
    // Tags are stripped before measuring, or the markup would count as visible text. The size is
    // `fontSize` even with best fit on.
    const std::string plain = supportRichText ? RichText::Parse(text).plain : text;
    return f->MeasureString(plain, static_cast<float>(fontSize)).x;
}

float Text::preferredHeight() {
    TextSizeWatch::Noticed(*this);
    Font* f = font();
    if (!f) return 0.f;
    const std::string plain = supportRichText ? RichText::Parse(text).plain : text;
    TextLayoutOptions options;
    options.size = static_cast<float>(fontSize);
    options.lineSpacing = lineSpacing;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) {
        // Wrapped to the width it is drawn at; before its first draw, to the width its rectangle
        // was last laid out at, or else would take in its parent as last laid out. Nothing is
        // laid out here: layout groups ask from inside their own layout.
        float width = builtRect_.width;
        RectTransform* rt = width > 0.f ? nullptr : rectTransform();
        if (rt) width = rt->laidOutRect().width;
        if (rt && width <= 0.f) {
            RectTransform* parent = rt->parentRect();
            width = rt->SizeInParent(parent ? parent->laidOutRect().size() : Vec2(0.f)).x;
        }
        options.maxWidth = std::max(width, 1.f);
    }
    return f->Layout(plain, options).size.y;
}

// Returns a reference to the single cached entry, which a later call with other inputs overwrites.
// Parsing and layout are cached apart: a new size or width repeats the layout but not the parsing.
const Text::Shaped& Text::Shape(Font& f, float size, float maxWidth, float canvasScale) {
    TextLayoutOptions options = Options(size, maxWidth, canvasScale);
    // Lines are laid out from the left; alignment is applied when they are placed, so a shaped
    // text stays valid when only the rectangle moves or widens.
    options.alignment = TextAlignment::Left;
    Shaped& c = shaped_;
    if (!c.valid || c.source != text || c.rich != supportRichText) {
        c.source = text;
        c.rich = supportRichText;
        if (supportRichText) {
            c.parsed = RichText::Parse(text);
        } else {
            c.parsed.plain = text;
            c.parsed.colors.clear();
        }
        c.valid = false;
    }
    const float widest = c.valid && !c.layout.lineWidths.empty()
                             ? *std::max_element(c.layout.lineWidths.begin(), c.layout.lineWidths.end())
                             : 0.f;
    // A layout made for another width still holds if both widths wrap, no line was broken by width
    // and the widest line fits. Lines up to 180 wide, shaped at 300, stay good at 200 but are laid
    // out again at 150.
    const bool sameWrap = options.maxWidth == c.maxWidth || (options.maxWidth > 0.f && c.maxWidth > 0.f &&
                                                             !c.brokeByWidth && widest <= options.maxWidth);
    if (c.valid && c.size == options.size && c.raster == options.rasterSize &&
        c.spacing == options.lineSpacing && c.generation == f.atlasGeneration() && sameWrap)
        return c;

    // The layout itself can change the atlas. The generation is therefore read again afterwards
    // for the cache, or the entry would look stale on the next call.
    const std::uint32_t generationBefore = f.atlasGeneration();
    c.layout = f.Layout(c.parsed.plain, options);
    if (f.atlasGeneration() != generationBefore) ++sAtlasChanges;
    c.size = options.size;
    c.raster = options.rasterSize;
    c.spacing = options.lineSpacing;
    c.maxWidth = options.maxWidth;
    c.generation = f.atlasGeneration();
    c.valid = true;

    // The colour of each quad: the layout emits one quad per code point that has a bitmap, in
    // order, skipping line breaks.
    const int explicitLines =
        1 + static_cast<int>(std::count(c.parsed.plain.begin(), c.parsed.plain.end(), '\n'));
    // More lines than the line breaks account for means that the width broke one: a text with one
    // '\n' has 2 explicit lines, so 3 laid-out lines set the flag.
    c.brokeByWidth = c.layout.lineCount > explicitLines;
    c.quadColors.clear();
    const bool coloured = std::any_of(c.parsed.colors.begin(), c.parsed.colors.end(),
                                      [](const std::optional<Color>& k) { return k.has_value(); });
    // With `quadColors` left empty, OnPopulateMesh draws every glyph in the text's own colour.
    if (!coloured) return c;
    const std::u32string cps = Utf8::Decode(c.parsed.plain);
    size_t cpIndex = 0;
    for (const GlyphQuad& q : c.layout.quads) {
        // Code points without a bitmap gave no quad and are stepped over to keep both sequences in
        // line. In "a b" the second quad skips the space and takes the colour at index 2.
        while (cpIndex < cps.size() && (cps[cpIndex] == U'\n' || cps[cpIndex] == U'\r' ||
                                        f.GetGlyph(cps[cpIndex], options.rasterSize).atlasRect.empty()))
            ++cpIndex;
        // Should the two sequences drift apart, the quad gets no colour of its own instead of a
        // neighbour's.
        const bool matches =
            cpIndex < cps.size() && cps[cpIndex] == q.codepoint && cpIndex < c.parsed.colors.size();
        c.quadColors.push_back(matches ? c.parsed.colors[cpIndex] : std::nullopt);
        ++cpIndex;
    }
    return c;
}

void Text::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) {
    Font* f = font();
    // Set before the early return, so an empty text reports no lines and not those of the last
    // draw.
    usedSize_ = fontSize;
    lineCount_ = 0;
    if (!f || text.empty()) return;
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;

    // Step 1: the size (the largest that fits, with best fit).
    float size = static_cast<float>(std::max(fontSize, 1));
    if (resizeTextForBestFit) {
        const std::string& plain = Shape(*f, size, rect.width, canvasScale).parsed.plain;
        // Binary search over whole sizes, in which `fontSize` plays no part. From 10 to 40 with 22
        // the largest that fits, it tries 25, 17, 21, 23 and 22. If nothing fits, the minimum is
        // used.
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Vec2 m = f->MeasureString(plain, static_cast<float>(mid), wrap ? rect.width : 0.f);
            // A wrapped text is measured at the rectangle's width, so only its height can fail.
            // The 0.01 absorbs rounding errors.
            const bool fits = m.y <= rect.height + 0.01f && (wrap || m.x <= rect.width + 0.01f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    usedSize_ = static_cast<int>(size);

    // Step 2: the glyphs, then the block's place in the rectangle.
    const Shaped& shaped = Shape(*f, size, rect.width, canvasScale);
    const TextLayout& layout = shaped.layout;
    lineCount_ = layout.lineCount;
    const float widest = layout.lineWidths.empty()
                             ? 0.f
                             : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    // An unwrapped block is as wide as its widest line and may exceed the rectangle: 300 centred
    // in 200 sticks out by 50 on each side.
    const float blockWidth = wrap ? std::max(rect.width, 1.f) : widest;
    const float blockHeight = layout.size.y;
    float left = rect.xMin();
    if (Column(alignment) == 1) left = rect.center().x - blockWidth * 0.5f;
    if (Column(alignment) == 2) left = rect.xMax() - blockWidth;
    float top = rect.yMax();
    if (Row(alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
    if (Row(alignment) == 2) top = rect.yMin() + blockHeight;
    // Whole screen pixels keep the glyphs crisp.
    const float px = canvasScale > 0.f ? canvasScale : 1.f;
    // At scale 1.5 a left edge of 10.5 is pixel 15.75, which rounds to 16 and goes back to about
    // 10.67 units.
    left = std::round(left * px) / px;
    top = std::round(top * px) / px;

    // Step 3: lines that fit (Truncate drops those reaching below the rectangle).
    int visibleLines = layout.lineCount;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        const float descent = f->Descent(size);
        visibleLines = 0;
        for (int l = 0; l < layout.lineCount; ++l) {
            // y points up, so each line's bottom is lower than the last. With top 100, ascent 16,
            // line height 20 and descent 4 the bottoms are 80, 60 and 40; a rectangle ending at 50
            // shows two lines. Half a unit of overhang is allowed.
            const float bottom = top - (layout.ascent + layout.lineHeight * static_cast<float>(l)) - descent;
            if (bottom < rect.yMin() - 0.5f) break;
            visibleLines = l + 1;
        }
    }

    // Step 4: quads, each line moved by its alignment, each glyph in its code point's colour.
    mesh.vertices.reserve(layout.quads.size() * 4);
    mesh.indices.reserve(layout.quads.size() * 6);
    for (size_t i = 0; i < layout.quads.size(); ++i) {
        const GlyphQuad& q = layout.quads[i];
        if (q.line >= visibleLines) continue;
        const float lineWidth = layout.lineWidths[static_cast<size_t>(q.line)];
        float offset = 0.f;
        // Half of the spare width can fall between pixels, so the offset is rounded as `left` was.
        if (Column(alignment) == 1) offset = std::round((blockWidth - lineWidth) * 0.5f * px) / px;
        if (Column(alignment) == 2) offset = blockWidth - lineWidth;
        Color c = color;
        if (i < shaped.quadColors.size() && shaped.quadColors[i]) {
            c = *shaped.quadColors[i];
            // A tag's colour replaces the text's, but the alphas multiply, so fading the whole
            // text fades its coloured parts too.
            c.a *= color.a;
        }
        const float x = left + offset;
        mesh.AddQuad({x + q.min.x, top + q.min.y}, {x + q.max.x, top + q.max.y}, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine::ui
