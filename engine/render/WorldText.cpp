/*
 * Lays text out once at an em size of 1 and reuses that layout until one of its inputs changes.
 * Measure, AnchorOffset and AppendQuads all go through layout(), so they agree on the same block.
 * Drawing scales the glyph quads by size, shifts them by the anchor and moves them into the world.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"

namespace engine {

Font* WorldText::ResolvedFont() {
    return font ? font.get() : Font::Default().get();
}

const TextLayout& WorldText::layout() {
    Font* f = ResolvedFont();
    if (!f) {
        layout_ = {};
        return layout_;
    }
    // Laid out at an em size of 1 (scaled by `size` when drawn); redone when anything it depends on changes.
    const float unitMaxWidth = size > 0.f ? maxWidth / size : 0.f;
    if (f != layoutFont_ || text != layoutText_ || unitMaxWidth != layoutMaxWidth_ ||
        lineSpacing != layoutSpacing_ || alignment != layoutAlignment_ ||
        layout_.atlasGeneration != f->atlasGeneration()) {
        TextLayoutOptions options;
        options.size = 1.f;
        options.rasterSize = kRasterSize;
        options.maxWidth = unitMaxWidth;
        options.alignment = alignment;
        options.lineSpacing = lineSpacing;
        layout_ = f->Layout(text, options);
        layoutFont_ = f;
        layoutText_ = text;
        layoutMaxWidth_ = unitMaxWidth;
        layoutSpacing_ = lineSpacing;
        layoutAlignment_ = alignment;
    }
    return layout_;
}

Vec2 WorldText::Measure() {
    return layout().size * size;
}

Vec2 WorldText::AnchorOffset() {
    const Vec2 s = Measure();
    // The anchor's number is read as row * 3 + column, counted from the top-left, so the enum
    // order matters. Value 4 on a 2 by 1 block gives (-1, 0.5), which centres it.
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;
    // The block spans x in [0, w] and y in [-h, 0] from its top-left corner.
    return {-s.x * 0.5f * static_cast<float>(column), s.y * 0.5f * static_cast<float>(row)};
}

void WorldText::AppendQuads(QuadSink& sink) {
    if (text.empty() || size <= 0.f) return;
    Font* f = ResolvedFont();
    if (!f) return;
    const TextLayout& l = layout();
    const Vec2 offset = AnchorOffset();
    const Transform* t = transform();
    const CameraView& cam = sink.camera();
    // Local text-plane point (x right, y up) to world.
    Mat4 toWorld;
    // Camera axes replace the object's rotation, while its scale and position still apply.
    if (billboard) {
        const Vec3 s = t->lossyScale();
        toWorld = Mat4(Vec4(cam.right * s.x, 0.f), Vec4(cam.up * s.y, 0.f), Vec4(-cam.forward * s.z, 0.f),
                       Vec4(t->position(), 1.f));
    } else {
        toWorld = t->localToWorldMatrix();
    }
    const auto world = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0.f, 1.f)); };
    sink.Begin(f->atlasTexture(), BlendMode::Alpha, t->position());
    for (const GlyphQuad& q : l.quads) {
        // Ems become world units before the offset is added, because the offset is already in
        // world units.
        const float x0 = q.min.x * size + offset.x, x1 = q.max.x * size + offset.x;
        const float y0 = q.min.y * size + offset.y, y1 = q.max.y * size + offset.y;
        sink.AddQuad(world(x0, y0), world(x1, y0), world(x1, y1), world(x0, y1), q.uvMin, q.uvMax, color);
    }
    sink.End();
}

}  // namespace engine
