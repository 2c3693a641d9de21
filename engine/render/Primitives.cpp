#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    std::uint32_t Vertex(Vec3 p, Vec3 n, Vec2 uv) {
        vertices_.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    /// A triangle wound counter-clockwise about `outward` whatever order it is given in.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
        const Vec3 pa = vertices_[a].position, pb = vertices_[b].position, pc = vertices_[c].position;
        const Vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, outward) < 0.f) std::swap(b, c);
        indices_.insert(indices_.end(), {a, b, c});
    }
    /// A flat quad: corners in order around it, UVs (0,0) (1,0) (1,1) (0,1).
    void Quad(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 normal) {
        const std::uint32_t a = Vertex(p0, normal, {0, 0}), b = Vertex(p1, normal, {1, 0});
        const std::uint32_t c = Vertex(p2, normal, {1, 1}), d = Vertex(p3, normal, {0, 1});
        Triangle(a, b, c, normal);
        Triangle(a, c, d, normal);
    }
    std::unique_ptr<Mesh> Build() {
        return std::make_unique<Mesh>(std::move(vertices_), std::move(indices_));
    }
    std::vector<MeshVertex>& vertices() { return vertices_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

/// The six faces of an axis-aligned box between lo and hi; each face's corners run so that
/// u goes right and v up when the face is seen from outside.
void BoxFaces(Builder& b, Vec3 lo, Vec3 hi) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    b.Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});  // front (-Z)
    b.Quad({x1, y0, z1}, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {0, 0, 1});   // back (+Z)
    b.Quad({x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {-1, 0, 0});  // left
    b.Quad({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {1, 0, 0});   // right
    b.Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});   // top
    b.Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}, {0, -1, 0});  // bottom
}

std::unique_ptr<Mesh> MakeBox() {
    Builder b;
    BoxFaces(b, Vec3(-0.5f), Vec3(0.5f));
    return b.Build();
}

/// A grid of rings around Y: ring r sits at height y(r) with radius rad(r); normals from n(r, angle).
template <class RingFn>
void Lathe(Builder& b, int rings, int segments, RingFn ring) {
    const std::uint32_t first = static_cast<std::uint32_t>(b.vertices().size());
    for (int r = 0; r <= rings; ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float angle = u * 2.f * kPi;
            auto [y, radius, normalY, v] = ring(r);
            const Vec3 dir(std::sin(angle), 0.f, std::cos(angle));
            const Vec3 p = dir * radius + Vec3(0, y, 0);
            // The normal leans from the side direction towards +/-Y by normalY (the sine of its tilt).
            const Vec3 n = dir * std::sqrt(std::max(0.f, 1.f - normalY * normalY)) + Vec3(0, normalY, 0);
            b.Vertex(p, n, {u, v});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = first + r * stride + s, c = a + stride;
            const Vec3 out = b.vertices()[a].normal + b.vertices()[a + 1].normal + b.vertices()[c].normal +
                             b.vertices()[c + 1].normal;
            // Skip the degenerate halves at the poles.
            if (b.vertices()[a].position != b.vertices()[a + 1].position) b.Triangle(a, a + 1, c + 1, out);
            if (b.vertices()[c].position != b.vertices()[c + 1].position) b.Triangle(a, c + 1, c, out);
        }
}

struct Ring {
    float y, radius, normalY, v;
};

std::unique_ptr<Mesh> MakeSphere() {
    Builder b;
    const int rings = 16;
    Lathe(b, rings, 24, [&](int r) {
        const float phi = kPi * static_cast<float>(r) / rings;  // 0 at the bottom pole
        return Ring{-0.5f * std::cos(phi), 0.5f * std::sin(phi), -std::cos(phi),
                    static_cast<float>(r) / rings};
    });
    return b.Build();
}

std::unique_ptr<Mesh> MakeCapsule() {
    Builder b;
    const int cap = 8;                       // rings per hemisphere
    const float radius = 0.5f, half = 0.5f;  // half height of the straight part
    // Rings 0..cap: bottom hemisphere; cap+1..2cap+1: top hemisphere.
    Lathe(b, 2 * cap + 1, 24, [&](int r) {
        const bool top = r > cap;
        const int k = top ? r - 1 : r;
        const float phi = kPi * static_cast<float>(k) / (2 * cap);
        const float y = -radius * std::cos(phi) + (top ? half : -half);
        return Ring{y, radius * std::sin(phi), -std::cos(phi), (y + 1.f) / 2.f};
    });
    return b.Build();
}

std::unique_ptr<Mesh> MakeCylinder() {
    Builder b;
    Lathe(b, 1, 24, [](int r) { return Ring{r == 0 ? -1.f : 1.f, 0.5f, 0.f, static_cast<float>(r)}; });
    // Caps: a centre vertex and a rim of their own (sharp edge).
    for (float y : {-1.f, 1.f}) {
        const Vec3 n(0, y, 0);
        const std::uint32_t centre = b.Vertex({0, y, 0}, n, {0.5f, 0.5f});
        const std::uint32_t rim = static_cast<std::uint32_t>(b.vertices().size());
        for (int s = 0; s <= 24; ++s) {
            const float angle = static_cast<float>(s) / 24 * 2.f * kPi;
            b.Vertex({0.5f * std::sin(angle), y, 0.5f * std::cos(angle)}, n,
                     {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
        }
        for (std::uint32_t s = 0; s < 24; ++s) b.Triangle(centre, rim + s, rim + s + 1, n);
    }
    return b.Build();
}

std::unique_ptr<Mesh> MakePlane() {
    Builder b;
    b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return b.Build();
}

std::unique_ptr<Mesh> MakeQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Build();
}

std::unique_ptr<Mesh> MakeWedge() {
    Builder b;
    const float h = 0.5f;
    const Vec3 slopeNormal = glm::normalize(Vec3(0, 1, -1));
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slopeNormal);   // slope
    b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back wall
    b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
    for (float x : {-h, h}) {
        const Vec3 n(x > 0 ? 1.f : -1.f, 0, 0);
        const std::uint32_t a = b.Vertex({x, -h, -h}, n, {x > 0 ? 0.f : 1.f, 0});
        const std::uint32_t c = b.Vertex({x, -h, h}, n, {x > 0 ? 1.f : 0.f, 0});
        const std::uint32_t d = b.Vertex({x, h, h}, n, {x > 0 ? 1.f : 0.f, 1});
        b.Triangle(a, c, d, n);
    }
    return b.Build();
}

constexpr std::array<std::string_view, kPrimitiveTypeCount> kNames = {
    "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Wedge"};
}  // namespace

const Mesh& PrimitiveMesh(PrimitiveType type) {
    static std::array<std::unique_ptr<Mesh>, kPrimitiveTypeCount> meshes;
    static std::once_flag once;
    std::call_once(once, [] {
        meshes = {MakeBox(),   MakeSphere(), MakeCapsule(), MakeCylinder(),
                  MakePlane(), MakeQuad(),   MakeWedge()};
    });
    const int i = static_cast<int>(type);
    return *meshes[(i >= 0 && i < kPrimitiveTypeCount) ? i : 0];
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    const int i = static_cast<int>(type);
    return (i >= 0 && i < kPrimitiveTypeCount) ? kNames[i] : "Box";
}

std::optional<PrimitiveType> PrimitiveTypeFromName(std::string_view name) {
    for (int i = 0; i < kPrimitiveTypeCount; ++i)
        if (kNames[i] == name) return static_cast<PrimitiveType>(i);
    // "Cube" and "Ramp" are the names designers reach for first.
    if (name == "Cube") return PrimitiveType::Box;
    if (name == "Ramp") return PrimitiveType::Wedge;
    return std::nullopt;
}

}  // namespace engine
