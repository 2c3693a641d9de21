/*
 * Builds the mesh of a sprite or a plain coloured rectangle and detects when that mesh is out of
 * date. OnPopulateMesh lets DrawingRect fit the rectangle to the sprite's ratio, then hands it
 * with the UV range to the simple, sliced or filled builder. Change detection compares a snapshot
 * from Current with built_, so the public fields can be assigned directly. RememberInputs has to
 * run after a rebuild, or InputsChanged keeps answering true.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr float kTwoPi = 6.283185307179586f;

// Maps p linearly into the UV range, whose x, y hold the low corner and z, w the high one. A side
// of zero length gives the low edge instead of a division by zero.
Vec2 UvAt(const Rect& r, Vec4 uv, Vec2 p) {
    const float tx = r.width != 0.f ? (p.x - r.x) / r.width : 0.f;
    const float ty = r.height != 0.f ? (p.y - r.y) / r.height : 0.f;
    return {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty};
}

/// Where a ray from the centre at `angle` leaves the rectangle.
Vec2 BoundaryPoint(const Rect& r, float angle) {
    const Vec2 c = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    float t = std::numeric_limits<float>::max();
    // Each division is the distance to a pair of opposite sides, and the nearer pair is where the
    // ray leaves. In a 200 x 100 rectangle at 45 degrees these are about 141 and 71, so it ends on
    // the top side. A ray parallel to a pair skips it.
    if (std::abs(cs) > 1e-6f) t = std::min(t, hw / std::abs(cs));
    if (std::abs(sn) > 1e-6f) t = std::min(t, hh / std::abs(sn));
    return c + Vec2(cs, sn) * t;
}

float StartAngle(int origin) {
    switch (static_cast<Origin360>(origin)) {
        case Origin360::Right:
            return 0.f;
        case Origin360::Top:
            return kTwoPi * 0.25f;
        case Origin360::Left:
            return kTwoPi * 0.5f;
        default:
            return -kTwoPi * 0.25f;  // Bottom
    }
}

}  // namespace

Image::Inputs Image::Current() const {
    Inputs in;
    // UVs and border are copied beside the address, so editing the same Sprite object also counts
    // as a change. The raw pointer does not keep the sprite alive.
    in.sprite = sprite.get();
    if (sprite) {
        in.uv = sprite->uv();
        in.border = sprite->border;
    }
    in.type = type;
    in.preserveAspect = preserveAspect;
    in.fillCenter = fillCenter;
    in.fillClockwise = fillClockwise;
    in.fillMethod = fillMethod;
    in.fillOrigin = fillOrigin;
    in.fillAmount = fillAmount;
    in.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return in;
}

bool Image::InputsChanged(float) const {
    return !(Current() == built_);
}
void Image::RememberInputs(float) {
    built_ = Current();
}

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors on one point the size delta is the size itself; with anchors apart the
    // distance between them would add to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->size());
}

Rect Image::DrawingRect(const Rect& rect, Vec2 pivot) const {
    if (!preserveAspect || !sprite || type == ImageType::Sliced) return rect;
    const Vec2 s = sprite->size();
    if (s.x <= 0.f || s.y <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return rect;
    Rect r = rect;
    const float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    // A relatively wider sprite keeps the full width and loses height, and the pivot divides the
    // leftover space. A 200 x 100 sprite in a 100 x 100 rectangle gets height 50, and a pivot.y of
    // 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh, const Rect& rect, float) {
    const Vec4 uv = sprite ? sprite->uv() : Vec4(0.f, 0.f, 1.f, 1.f);
    RectTransform* rt = rectTransform();
    const Rect r = DrawingRect(rect, rt ? rt->pivot() : Vec2(0.5f));
    switch (type) {
        case ImageType::Sliced:
            if (sprite && sprite->border != Vec4(0.f)) {
                AddSliced(mesh, r, uv);
                return;
            }
            AddSimple(mesh, r, uv);
            return;
        case ImageType::Filled:
            AddFilled(mesh, r, uv);
            return;
        default:
            AddSimple(mesh, r, uv);
            return;
    }
}

void Image::AddSimple(UIMesh& mesh, const Rect& r, Vec4 uv) const {
    mesh.AddQuad(r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

void Image::AddSliced(UIMesh& mesh, const Rect& r, Vec4 uv) const {
    // Step 1: border sizes in canvas units, shrunk together when the rectangle is too small.
    const float ppu = pixelsPerUnitMultiplier > 0.f ? pixelsPerUnitMultiplier : 1.f;
    Vec4 b = sprite->border / ppu;  // left, bottom, right, top
    // Borders of 30 + 30 in a width of 40 scale by 2/3 to 20 each, so the inner grid lines meet
    // instead of crossing. Width and height shrink independently.
    if (b.x + b.z > r.width && b.x + b.z > 0.f) {
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0.f) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    // Step 2: the 4 x 4 grid of positions and UVs.
    const Rect px = sprite->rect();
    const float tw = sprite->texture() ? static_cast<float>(sprite->texture()->width()) : px.width;
    const float th = sprite->texture() ? static_cast<float>(sprite->texture()->height()) : px.height;
    const std::array<float, 4> xs{r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const std::array<float, 4> ys{r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const Vec4 pb = sprite->border;
    // The UV cuts use the border in sprite pixels, not the shrunk b, so a squeezed corner still
    // shows its whole artwork.
    const std::array<float, 4> us{uv.x, uv.x + pb.x / tw, uv.z - pb.z / tw, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + pb.y / th, uv.w - pb.w / th, uv.w};
    // Step 3: nine quads (the centre only with fillCenter).
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                         color);
        }
}

void Image::AddFilled(UIMesh& mesh, const Rect& r, Vec4 uv) const {
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    if (fill <= 0.f) return;
    if (fill >= 1.f) {
        AddSimple(mesh, r, uv);
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        Rect part = r;
        part.width = r.width * fill;
        if (static_cast<OriginHorizontal>(fillOrigin) == OriginHorizontal::Right)
            part.x = r.xMax() - part.width;
        // UVs come from the position within the full r, so the picture is cut off rather than
        // squeezed. With fill 0.25 from the right, u starts three quarters along.
        mesh.AddQuad(part.min(), part.max(), UvAt(r, uv, part.min()), UvAt(r, uv, part.max()), color);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        Rect part = r;
        part.height = r.height * fill;
        if (static_cast<OriginVertical>(fillOrigin) == OriginVertical::Top) part.y = r.yMax() - part.height;
        mesh.AddQuad(part.min(), part.max(), UvAt(r, uv, part.min()), UvAt(r, uv, part.max()), color);
        return;
    }

    // Radial: a fan from the centre through the start point, the corners swept past, and the
    // end point. Clockwise is decreasing angle (+y is up).
    const float start = StartAngle(fillOrigin);
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = fill * kTwoPi;
    struct Corner {
        float offset;
        Vec2 p;
    };
    std::array<Corner, 4> corners{Corner{0, r.min()}, Corner{0, {r.xMax(), r.yMin()}}, Corner{0, r.max()},
                                  Corner{0, {r.xMin(), r.yMax()}}};
    const Vec2 c = r.center();
    for (Corner& k : corners) {
        const float a = std::atan2(k.p.y - c.y, k.p.x - c.x);
        // The offset is how far the sweep turns before it reaches the corner. fmod keeps the sign
        // of its first argument, so a negative result gets a full turn added. For a square swept
        // clockwise from the bottom, the bottom left corner is at 45 degrees, top left 135, top
        // right 225 and bottom right 315.
        float off = std::fmod(dir * (a - start), kTwoPi);
        if (off < 0.f) off += kTwoPi;
        k.offset = off;
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.offset < b.offset; });

    std::vector<Vec2> outline;
    outline.push_back(BoundaryPoint(r, start));
    for (const Corner& k : corners)
        if (k.offset > 1e-6f && k.offset < sweep) outline.push_back(k.p);
    outline.push_back(BoundaryPoint(r, start + dir * sweep));

    const std::uint32_t centre = mesh.AddVertex(c, UvAt(r, uv, c), color);
    std::uint32_t previous = mesh.AddVertex(outline[0], UvAt(r, uv, outline[0]), color);
    for (size_t i = 1; i < outline.size(); ++i) {
        const std::uint32_t next = mesh.AddVertex(outline[i], UvAt(r, uv, outline[i]), color);
        mesh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

}  // namespace engine::ui
