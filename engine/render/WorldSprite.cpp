/*
 * Turns a rectangle, or the part of it that the fill leaves visible, into a triangle list and
 * hands it to a QuadSink in world space. BuildShape works purely in the sprite's own plane, with
 * the pivot at the origin, and gives each point a UV from its place in the full rectangle.
 * AppendQuads then rebuilds shape_, picks a matrix and sends the triangles between Begin and End.
 * Every three vertices form one triangle, and both halves rely on that.
 */
#include "engine/render/WorldSprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

std::vector<WorldSprite::Vertex> WorldSprite::BuildShape() const {
    std::vector<Vertex> out;
    BuildShape(out);
    return out;
}

void WorldSprite::BuildShape(std::vector<Vertex>& out) const {
    out.clear();
    const float fill = std::clamp(fillAmount, 0.f, 1.f);
    // An empty fill yields no triangles, but None ignores fillAmount altogether and still draws
    // the whole rectangle.
    if (fill <= 0.f && fillMethod != SpriteFillMethod::None) return;
    // Size (2, 1) with pivot (0.5, 0.5) gives lo (-1, -0.5) and hi (1, 0.5).
    const Vec2 lo = -pivot * size, hi = (Vec2(1.f) - pivot) * size;
    // UV of a point of the rectangle, by its place in it.
    const auto uvAt = [&](Vec2 p) {
        // Dividing by the full extent makes a partial fill crop the texture instead of squeezing
        // it. The lower bound avoids 0 / 0 when a side has no length.
        const Vec2 t = (p - lo) / glm::max(hi - lo, Vec2(1e-9f));
        return Vec2(uvRect.x + (uvRect.z - uvRect.x) * t.x, uvRect.y + (uvRect.w - uvRect.y) * t.y);
    };
    const auto addQuad = [&](Vec2 a, Vec2 b) {  // a bottom-left, b top-right
        const Vec2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvAt(corners[i])});
    };

    switch (fillMethod) {
        case SpriteFillMethod::None:
            addQuad(lo, hi);
            break;
        case SpriteFillMethod::Horizontal:
            addQuad(lo, {lo.x + (hi.x - lo.x) * fill, hi.y});
            break;
        case SpriteFillMethod::Vertical:
            addQuad(lo, {hi.x, lo.y + (hi.y - lo.y) * fill});
            break;
        case SpriteFillMethod::Radial360: {
            if (fill >= 1.f) {
                addQuad(lo, hi);
                break;
            }
            // A fan from the centre: from the top, through every corner the sweep passes, to the
            // end angle. Between those points the boundary is straight, so the fan is exact.
            const Vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
            // Angles grow counter-clockwise with y up, so a clockwise sweep subtracts them from
            // the start.
            const float sign = fillClockwise ? -1.f : 1.f;
            const float start = 1.5707963f, sweep = fill * 6.2831853f;
            // Casts a ray from the centre and stops at the nearer side. With half (1, 0.5) at 45
            // degrees, tx is 1.414 and ty 0.707, so the point is (0.5, 0.5) on the top edge. The
            // 1e30 rules out a side the ray runs parallel to.
            const auto boundary = [&](float angle) {
                const Vec2 d(std::cos(angle), std::sin(angle));
                const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
                const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
                return c + d * std::min(tx, ty);
            };
            // The start, the corners the sweep passes and the end: at most six angles.
            float angleList[6] = {0.f};
            size_t angleCount = 1;
            // Corner angles measured along the sweep from the top.
            for (Vec2 corner : {Vec2(hi.x, hi.y), Vec2(hi.x, lo.y), Vec2(lo.x, lo.y), Vec2(lo.x, hi.y)}) {
                const Vec2 d = corner - c;
                // On a square filled clockwise the top-right corner sits at 45 degrees: 45 - 90 =
                // -45, and the sign flips it. A fill of 0.25 sweeps 90 degrees, passes that corner
                // alone and gives two triangles.
                float a = (std::atan2(d.y, d.x) - start) * sign;
                while (a < 0.f) a += 6.2831853f;
                while (a >= 6.2831853f) a -= 6.2831853f;
                if (a < sweep) angleList[angleCount++] = a;
            }
            // The corners are listed clockwise, so a counter-clockwise sweep collects them in
            // falling order and needs the sort below.
            angleList[angleCount++] = sweep;
            // In sweep order (insertion sort: six values at most).
            for (size_t i = 1; i < angleCount; ++i)
                for (size_t k = i; k > 0 && angleList[k] < angleList[k - 1]; --k)
                    std::swap(angleList[k], angleList[k - 1]);
            const float* angles = angleList;
            for (size_t i = 0; i + 1 < angleCount; ++i) {
                // A corner almost on the start or end angle would add a triangle with no visible
                // area.
                if (angles[i + 1] - angles[i] < 1e-6f) continue;
                const Vec2 p0 = boundary(start + sign * angles[i]),
                           p1 = boundary(start + sign * angles[i + 1]);
                out.push_back({c, uvAt(c)});
                out.push_back({p0, uvAt(p0)});
                out.push_back({p1, uvAt(p1)});
            }
            break;
        }
    }
}

void WorldSprite::AppendQuads(QuadSink& sink) {
    BuildShape(shape_);
    const std::vector<Vertex>& shape = shape_;
    if (shape.empty()) return;
    const Transform* t = transform();
    const CameraView& cam = sink.camera();
    Mat4 toWorld;
    // A billboard keeps the object's position and scale but replaces its rotation with the
    // camera's axes. The shape has z = 0, so the third column does not affect the result.
    if (billboard) {
        const Vec3 s = t->lossyScale();
        toWorld = Mat4(Vec4(cam.right * s.x, 0.f), Vec4(cam.up * s.y, 0.f), Vec4(-cam.forward * s.z, 0.f),
                       Vec4(t->position(), 1.f));
    } else {
        toWorld = t->localToWorldMatrix();
    }
    sink.Begin(texture ? texture->id() : kWhiteTexture, blend, t->position());
    for (size_t i = 0; i + 2 < shape.size(); i += 3) {
        QuadVertex v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = {Vec3(toWorld * Vec4(shape[i + k].position, 0.f, 1.f)), shape[i + k].uv, color};
        sink.AddTriangle(v[0], v[1], v[2]);
    }
    sink.End();
}

}  // namespace engine
