/*
 * Draws triangles into an RGBA picture in software. The vertices are projected onto two camera
 * axes, scaled to fit a grid finer than the picture, shaded and depth tested there, then averaged
 * down to pixels. A last pass lays the dark rim beneath the model and writes the bytes. The passes
 * hand data on through arrays indexed row by row, at sample resolution up to the averaging and at
 * pixel resolution after it.
 */
#include "tools/avatargen/AvatarRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace avatargen {
namespace {

// 16 samples per pixel, so alpha moves in steps of 1/16; time and memory grow with the square of
// this.
constexpr int kSamples = 4;  // per axis and pixel
/// The light comes from above, in front and from the camera's side.
const engine::Vec3 kLight = glm::normalize(engine::Vec3(0.45f, 0.8f, 0.55f));
// A face turned away from the light gets 0.5, one facing it fully 1.05, which is why the shaded
// colour is capped at 1 later.
constexpr float kAmbient = 0.5f, kDiffuse = 0.55f;
constexpr std::uint8_t kRim[3] = {22, 24, 38};

// A triangle in sample coordinates; depth is measured along toEye, so larger means nearer.
struct Projected {
    engine::Vec2 p[3];
    float depth[3];
    engine::Vec3 rgb;
};

// Twice the signed area of a, b, p; the sign tells on which side of the line ab the point lies.
// (0,0), (4,0), (0,3) give 12.
float Edge(engine::Vec2 a, engine::Vec2 b, engine::Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

std::vector<std::uint8_t> RenderAvatar(const std::vector<Triangle>& triangles, int size, const View& view) {
    std::vector<std::uint8_t> out(static_cast<size_t>(size * size * 4), 0);
    if (triangles.empty() || size <= 0) return out;

    // 1. The camera: `toEye` points from the model to the viewer; right and up span the picture.
    const float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
    // Yaw 0 and pitch 0 give toEye (0, 0, 1), right (1, 0, 0) and up (0, 1, 0).
    const engine::Vec3 toEye(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                             std::cos(yaw) * std::cos(pitch));
    // Pitch must stay short of 90 degrees either way: there toEye is parallel to +Y and the cross
    // product has no direction to normalize.
    const engine::Vec3 right = glm::normalize(glm::cross(engine::Vec3(0.f, 1.f, 0.f), toEye));
    const engine::Vec3 up = glm::cross(toEye, right);

    // 2. Fit: the projected bounds, centred, the larger side filling `fill` of the square.
    engine::Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Triangle& t : triangles)
        for (const engine::Vec3& v : {t.a, t.b, t.c}) {
            const engine::Vec2 s(glm::dot(v, right), glm::dot(v, up));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
    const int res = size * kSamples;
    // The lower bound keeps the division below finite when all points project to one spot.
    const float extent = std::max(std::max(hi.x - lo.x, hi.y - lo.y), 1e-4f);
    // Samples per world unit: size 128 gives res 512, so a model 2 units across at fill 0.84 gets
    // 215.04.
    const float scale = view.fill * static_cast<float>(res) / extent;
    const engine::Vec2 centre = (lo + hi) * 0.5f;
    auto toSamples = [&](engine::Vec3 v) {
        const engine::Vec2 s(glm::dot(v, right), glm::dot(v, up));
        // Picture rows run top-down.
        return engine::Vec2((s.x - centre.x) * scale + res * 0.5f, res * 0.5f - (s.y - centre.y) * scale);
    };

    // 3. Flat shading per triangle, its normal turned to face the viewer.
    std::vector<Projected> projected;
    projected.reserve(triangles.size());
    for (const Triangle& t : triangles) {
        engine::Vec3 n = glm::cross(t.b - t.a, t.c - t.a);
        const float length = glm::length(n);
        // Triangles with almost no area have no usable normal, and dividing by their length would
        // spoil the colour.
        if (length < 1e-9f) continue;
        n /= length;
        // Winding therefore does not affect the shading, and back faces are drawn too.
        if (glm::dot(n, toEye) < 0.f) n = -n;
        const float light = kAmbient + kDiffuse * std::max(0.f, glm::dot(n, kLight));
        Projected p;
        const engine::Vec3* v[3] = {&t.a, &t.b, &t.c};
        for (int i = 0; i < 3; ++i) {
            p.p[i] = toSamples(*v[i]);
            p.depth[i] = glm::dot(*v[i], toEye);
        }
        p.rgb = glm::min(engine::Vec3(t.color.r, t.color.g, t.color.b) * light, engine::Vec3(1.f));
        projected.push_back(p);
    }

    // 4. Rasterise into samples with a depth buffer (nearest to the viewer wins).
    std::vector<float> depth(static_cast<size_t>(res * res), -std::numeric_limits<float>::max());
    std::vector<engine::Vec3> colour(static_cast<size_t>(res * res), engine::Vec3(0.f));
    std::vector<std::uint8_t> covered(static_cast<size_t>(res * res), 0);
    for (const Projected& t : projected) {
        const float area = Edge(t.p[0], t.p[1], t.p[2]);
        // Seen edge-on, a triangle covers nothing and would make the weights divide by about zero.
        if (std::fabs(area) < 1e-6f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t.p[0].x, t.p[1].x, t.p[2].x}))));
        const int x1 =
            std::min(res - 1, static_cast<int>(std::ceil(std::max({t.p[0].x, t.p[1].x, t.p[2].x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t.p[0].y, t.p[1].y, t.p[2].y}))));
        const int y1 =
            std::min(res - 1, static_cast<int>(std::ceil(std::max({t.p[0].y, t.p[1].y, t.p[2].y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Coverage is tested at the sample's centre.
                const engine::Vec2 s(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Dividing by the signed area makes the weights positive inside for either
                // winding; each is the share of the vertex opposite its edge, and the three add up
                // to 1.
                const float w0 = Edge(t.p[1], t.p[2], s) / area;
                const float w1 = Edge(t.p[2], t.p[0], s) / area;
                const float w2 = 1.f - w0 - w1;
                if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                const float d = w0 * t.depth[0] + w1 * t.depth[1] + w2 * t.depth[2];
                const size_t i = static_cast<size_t>(y * res + x);
                // On equal depth the earlier triangle stays, so input order decides between
                // coincident faces.
                if (d <= depth[i]) continue;
                depth[i] = d;
                colour[i] = t.rgb;
                covered[i] = 1;
            }
    }

    // 5. Each pixel averages its samples: alpha is the covered share, colour the covered mean.
    std::vector<float> alpha(static_cast<size_t>(size * size), 0.f);
    std::vector<engine::Vec3> rgb(static_cast<size_t>(size * size), engine::Vec3(0.f));
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            engine::Vec3 sum(0.f);
            int count = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const size_t i = static_cast<size_t>((py * kSamples + sy) * res + px * kSamples + sx);
                    if (!covered[i]) continue;
                    sum += colour[i];
                    ++count;
                }
            const size_t p = static_cast<size_t>(py * size + px);
            alpha[p] = static_cast<float>(count) / (kSamples * kSamples);
            // Dividing by the covered count keeps edges from darkening: 4 red samples of 16 give
            // pure red at alpha 0.25.
            if (count > 0) rgb[p] = sum / static_cast<float>(count);
        }

    // 6. The rim: the silhouette grown by `outline` pixels, drawn under the model.
    const int r = std::max(0, view.outline);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float rim = 0.f;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = px + dx, y = py + dy;
                    // Limits the square window to a disc, giving round corners: at r 3 the offset
                    // (2, 2) counts, as 8 <= 9, but (3, 1) does not.
                    if (x < 0 || y < 0 || x >= size || y >= size || dx * dx + dy * dy > r * r) continue;
                    rim = std::max(rim, alpha[static_cast<size_t>(y * size + x)]);
                }
            const size_t p = static_cast<size_t>(py * size + px);
            const float a = alpha[p];
            // The model is composited over the rim: a 0.25 with rim 1 gives total 1, a quarter
            // model colour and three quarters rim.
            const float total = a + rim * (1.f - a);
            std::uint8_t* o = &out[p * 4];
            for (int c = 0; c < 3; ++c) {
                const float mixed =
                    total > 0.f ? (rgb[p][c] * 255.f * a + kRim[c] * rim * (1.f - a)) / total : 0.f;
                o[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.f, 255.f)));
            }
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(total, 0.f, 1.f) * 255.f));
        }
    return out;
}

}  // namespace avatargen
