#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Utf8.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

Font* Text::font() {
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
    in.atlasGeneration = font_ ? font_->atlasGeneration() : 0;
    return in;
}

bool Text::InputsChanged(float canvasScale) const {
    return !(Current(canvasScale) == built_);
}

void Text::RememberInputs(float canvasScale) {
    font();
    built_ = Current(canvasScale);
}

TextLayoutOptions Text::Options(float size, float width, float canvasScale) const {
    TextLayoutOptions o;
    o.size = size;
    o.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(width, 1.f) : 0.f;
    o.alignment = Column(alignment) == 0
                      ? TextAlignment::Left
                      : (Column(alignment) == 1 ? TextAlignment::Center : TextAlignment::Right);
    o.lineSpacing = lineSpacing;
    o.rasterSize = std::clamp(static_cast<int>(std::lround(size * canvasScale)), 1, 512);
    return o;
}

float Text::preferredWidth() {
    Font* f = font();
    if (!f) return 0.f;
    const std::string plain = supportRichText ? RichText::Parse(text).plain : text;
    return f->MeasureString(plain, static_cast<float>(fontSize)).x;
}

float Text::preferredHeight() {
    Font* f = font();
    if (!f) return 0.f;
    const std::string plain = supportRichText ? RichText::Parse(text).plain : text;
    const float width =
        horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(builtRect_.width, 1.f) : 0.f;
    return f->MeasureString(plain, static_cast<float>(fontSize), width).y;
}

void Text::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float canvasScale) {
    Font* f = font();
    usedSize_ = fontSize;
    lineCount_ = 0;
    if (!f || text.empty()) return;

    // Step 1: markup off, colours per code point.
    RichText rich;
    if (supportRichText)
        rich = RichText::Parse(text);
    else
        rich.plain = text;

    // Step 2: the size (the largest that fits, with best fit).
    float size = static_cast<float>(std::max(fontSize, 1));
    if (resizeTextForBestFit) {
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize), best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const Vec2 s =
                f->MeasureString(rich.plain, static_cast<float>(mid),
                                 horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0.f);
            const bool fits = s.y <= rect.height + 0.01f &&
                              (horizontalOverflow == HorizontalWrapMode::Wrap || s.x <= rect.width + 0.01f);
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

    // Step 3: lay out and place the block in the rectangle.
    const TextLayoutOptions options = Options(size, rect.width, canvasScale);
    const TextLayout layout = f->Layout(rich.plain, options);
    lineCount_ = layout.lineCount;
    const float blockWidth = options.maxWidth > 0.f ? options.maxWidth : layout.size.x;
    const float blockHeight = layout.size.y;
    float left = rect.xMin();
    if (Column(alignment) == 1) left = rect.center().x - blockWidth * 0.5f;
    if (Column(alignment) == 2) left = rect.xMax() - blockWidth;
    float top = rect.yMax();
    if (Row(alignment) == 1) top = rect.center().y + blockHeight * 0.5f;
    if (Row(alignment) == 2) top = rect.yMin() + blockHeight;
    // Whole screen pixels keep the glyphs crisp.
    const float s = canvasScale > 0.f ? canvasScale : 1.f;
    left = std::round(left * s) / s;
    top = std::round(top * s) / s;

    // Step 4: lines that fit (Truncate drops those reaching below the rectangle).
    int visibleLines = layout.lineCount;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        const float descent = f->Descent(size);
        visibleLines = 0;
        for (int l = 0; l < layout.lineCount; ++l) {
            const float bottom = top - (layout.ascent + layout.lineHeight * static_cast<float>(l)) - descent;
            if (bottom < rect.yMin() - 0.5f) break;
            visibleLines = l + 1;
        }
    }

    // Step 5: quads, each with the colour of its code point. The layout emits one quad per
    // code point that has a bitmap, in order, skipping line breaks.
    const std::u32string cps = Utf8::Decode(rich.plain);
    size_t cpIndex = 0;
    for (const GlyphQuad& q : layout.quads) {
        while (cpIndex < cps.size() && (cps[cpIndex] == U'\n' || cps[cpIndex] == U'\r' ||
                                        f->GetGlyph(cps[cpIndex], options.rasterSize).atlasRect.empty()))
            ++cpIndex;
        Color c = color;
        if (cpIndex < cps.size() && cps[cpIndex] == q.codepoint && cpIndex < rich.colors.size() &&
            rich.colors[cpIndex]) {
            c = *rich.colors[cpIndex];
            c.a *= color.a;
        }
        ++cpIndex;
        if (q.line >= visibleLines) continue;
        mesh.AddQuad({left + q.min.x, top + q.min.y}, {left + q.max.x, top + q.max.y}, q.uvMin, q.uvMax, c);
    }
}

}  // namespace engine::ui
