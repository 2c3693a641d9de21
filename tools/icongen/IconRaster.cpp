/*
 * Builds shapes as closures that answer whether a point is inside, and turns a stack of them into
 * pixels. Parameters are captured by value, so a shape may outlive the arguments it was made from,
 * and Union, Intersect and Rotated nest other shapes the same way. Render runs each layer's test
 * at every sample and averages the results into grey and alpha.
 */
#include "tools/icongen/IconRaster.h"

#include <algorithm>
#include <cmath>

namespace icongen {

std::vector<std::uint8_t> IconRaster::Render() const {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> out(static_cast<size_t>(size_ * size_ * 4), 0);
    for (int row = 0; row < size_; ++row)
        for (int col = 0; col < size_; ++col) {
            float covered = 0.f, light = 0.f;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Sample point in cell coordinates (row 0 is the top).
                    const float px =
                        (static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples) / size_;
                    const float py =
                        (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / size_;
                    // Row 0 is the top but +y is up, so y is flipped: py 0 becomes 1 and py 1
                    // becomes -1.
                    const Vec2 p(px * 2.f - 1.f, 1.f - py * 2.f);
                    bool inside = false;
                    float lum = 0.f;
                    // Later layers overwrite both values, so a shape painted after a cut fills the
                    // hole again.
                    for (const Layer& layer : layers_)
                        if (layer.shape(p)) {
                            inside = !layer.cut;
                            lum = layer.luminance;
                        }
                    if (inside) {
                        covered += 1.f;
                        light += lum;
                    }
                }
            std::uint8_t* px = &out[static_cast<size_t>((row * size_ + col) * 4)];
            const float alpha = covered / (kSamples * kSamples);
            // Averaged over covered samples only, so edges fade without darkening: 8 of 16 samples
            // at 0.76 give grey 194 and alpha 128. An empty pixel stays white, which keeps dark
            // fringes out of filtered edges.
            const float grey = covered > 0.f ? light / covered : 1.f;
            px[0] = px[1] = px[2] =
                static_cast<std::uint8_t>(std::lround(std::clamp(grey, 0.f, 1.f) * 255.f));
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.f));
        }
    return out;
}

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::dot(p - c, p - c) <= r * r; };
}

Shape Ring(Vec2 c, float inner, float outer) {
    return [=](Vec2 p) {
        const float d = glm::dot(p - c, p - c);
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape RoundBox(Vec2 c, Vec2 half, float r) {
    return [=](Vec2 p) {
        // Distance to the box shrunk by r, then grown back by r; keep r within the smaller half
        // size.
        const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
        const Vec2 outside = glm::max(q, Vec2(0.f));
        return glm::length(outside) + std::min(std::max(q.x, q.y), 0.f) - r <= 0.f;
    };
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // When a equals b the length is zero and the shape is a circle.
        const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
        const Vec2 d = p - (a + ab * t);
        return glm::dot(d, d) <= r * r;
    };
}

Shape Polygon(std::vector<Vec2> pts) {
    return [pts = std::move(pts)](Vec2 p) {
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            // The half-open comparison counts a shared corner once and skips level edges, so the
            // division never sees zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape Arc(Vec2 c, float radius, float thickness, float from, float to) {
    return [=](Vec2 p) {
        const Vec2 d = p - c;
        const float len = glm::length(d);
        if (std::abs(len - radius) > thickness * 0.5f) return false;
        float a = std::atan2(d.y, d.x) * engine::kRad2Deg;
        // With 55 to 330, a point at -90 becomes 270 and is inside; one at 10 becomes 370 and is
        // outside.
        float lo = from, hi = to;
        while (hi < lo) hi += 360.f;
        while (a < lo) a += 360.f;
        while (a > lo + 360.f) a -= 360.f;
        return a <= hi;
    };
}

Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        return std::any_of(shapes.begin(), shapes.end(), [p](const Shape& s) { return s(p); });
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return a(p) && b(p); };
}

Shape Rotated(Shape shape, Vec2 c, float degrees) {
    // The point is turned backwards instead of the shape, so positive degrees turn the shape
    // counter-clockwise.
    const float rad = -degrees * engine::kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return [shape = std::move(shape), c, cs, sn](Vec2 p) {
        const Vec2 d = p - c;
        return shape(c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs));
    };
}

}  // namespace icongen
