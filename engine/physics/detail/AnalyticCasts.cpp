#include "engine/physics/detail/AnalyticCasts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

constexpr float kNoHit = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-8f;

/// First t >= 0 where the ray o + t d (|d| = 1) enters the sphere (c, r); kNoHit if none.
float RaySphere(Vec3 o, Vec3 d, Vec3 c, float r) {
    const Vec3 oc = o - c;
    const float b = glm::dot(oc, d);
    const float h = b * b - (glm::dot(oc, oc) - r * r);
    if (h < 0.f) return kNoHit;
    const float t = -b - std::sqrt(h);
    return t >= 0.f ? t : kNoHit;
}

/// First t >= 0 where the ray enters the capsule around segment a-b with radius r. `outAxisPoint`
/// receives the point of the segment nearest the hit (for the normal).
float RayCapsule(Vec3 o, Vec3 d, Vec3 a, Vec3 b, float r, Vec3& outAxisPoint) {
    const Vec3 ba = b - a;
    const float baba = glm::dot(ba, ba);
    float best = kNoHit;
    if (baba > 1e-12f) {
        // The side: a cylinder around the segment.
        const Vec3 oa = o - a;
        const float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
        const float qa = baba - bard * bard;
        if (qa > kParallel) {
            const float qb = baba * glm::dot(d, oa) - baoa * bard;
            const float qc = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = qb * qb - qa * qc;
            if (h >= 0.f) {
                const float t = (-qb - std::sqrt(h)) / qa;
                const float y = baoa + t * bard;
                if (t >= 0.f && y > 0.f && y < baba) {
                    best = t;
                    outAxisPoint = a + ba * (y / baba);
                }
            }
        }
    }
    // The caps.
    for (const Vec3 end : {a, b}) {
        const float t = RaySphere(o, d, end, r);
        if (t < best) {
            best = t;
            outAxisPoint = end;
        }
    }
    return best;
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return a + ab * t;
}

/// A cast in the shape's local frame against a core (point, segment or box) grown by `round`.
struct LocalCast {
    Vec3 o, d;
    float maxT, castRadius;
};

/// Handles a start inside the grown core: `q` is the core point nearest the origin, `fallback`
/// the way out when the origin sits on the core itself (zero: there is none, every way leads
/// out, so nothing is hit).
CastResult StartInside(const LocalCast& c, Vec3 q, float round, Vec3 fallback, CastHit& out) {
    if (c.castRadius <= 0.f) return CastResult::Miss;  // a ray from inside does not hit
    const Vec3 away = c.o - q;
    const float len = glm::length(away);
    if (len <= 1e-6f && fallback == Vec3(0.f)) return CastResult::Miss;
    const Vec3 n = len > 1e-6f ? away / len : fallback;
    if (glm::dot(c.d, n) >= 0.f) return CastResult::Miss;  // moving away from it or along it
    out = {0.f, n, q + n * (round - c.castRadius)};
    return CastResult::Hit;
}

CastResult CastPoint(const LocalCast& c, float round, CastHit& out) {
    const float R = round + c.castRadius;
    if (glm::length(c.o) < R) return StartInside(c, Vec3(0.f), R, Vec3(0.f), out);
    const float t = RaySphere(c.o, c.d, Vec3(0.f), R);
    if (t > c.maxT) return CastResult::Miss;
    const Vec3 center = c.o + c.d * t;
    const Vec3 n = glm::normalize(center);
    out = {t, n, center - n * c.castRadius};
    return CastResult::Hit;
}

CastResult CastSegment(const LocalCast& c, Vec3 a, Vec3 b, float round, CastHit& out) {
    const float R = round + c.castRadius;
    const Vec3 q = ClosestOnSegment(c.o, a, b);
    if (glm::length(c.o - q) < R) return StartInside(c, q, R, Vec3(0.f), out);
    Vec3 axis(0.f);
    const float t = RayCapsule(c.o, c.d, a, b, R, axis);
    if (t > c.maxT) return CastResult::Miss;
    const Vec3 center = c.o + c.d * t;
    const Vec3 n = glm::normalize(center - axis);
    out = {t, n, center - n * c.castRadius};
    return CastResult::Hit;
}

CastResult CastBox(const LocalCast& c, Vec3 core, float round, CastHit& out) {
    const float R = round + c.castRadius;
    // 1. Starting inside the rounded box.
    const Vec3 q = glm::clamp(c.o, -core, core);
    if (glm::length(c.o - q) < R) {
        // On the core itself: out through the nearest face.
        int axis = 0;
        float room = -kNoHit;
        for (int i = 0; i < 3; ++i)
            if (const float r = std::abs(c.o[i]) - core[i]; r > room) room = r, axis = i;
        Vec3 face(0.f);
        face[axis] = c.o[axis] < 0.f ? -1.f : 1.f;
        return StartInside(c, q, R, face, out);
    }
    // 2. The box grown by R on every side (slabs), remembering the entry face.
    const Vec3 grown = core + Vec3(R);
    float enter = 0.f, leave = c.maxT;
    int entryAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(c.d[i]) < kParallel) {
            if (std::abs(c.o[i]) > grown[i]) return CastResult::Miss;
            continue;
        }
        float t1 = (-grown[i] - c.o[i]) / c.d[i], t2 = (grown[i] - c.o[i]) / c.d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, entryAxis = i;
        leave = std::min(leave, t2);
        if (enter > leave) return CastResult::Miss;
    }
    // 3. Entered through the flat part of a face, or near an edge or corner (also when starting in
    // a corner of the grown box, outside the rounding): then the rounding decides.
    const Vec3 at = c.o + c.d * enter;
    bool flat = entryAxis >= 0;
    for (int i = 0; i < 3 && flat; ++i)
        if (i != entryAxis && std::abs(at[i]) > core[i]) flat = false;
    if (flat) {
        Vec3 n(0.f);
        n[entryAxis] = at[entryAxis] < 0.f ? -1.f : 1.f;
        out = {enter, n, at - n * c.castRadius};
        return CastResult::Hit;
    }
    float best = kNoHit;
    Vec3 bestAxis(0.f);
    for (int axis = 0; axis < 3; ++axis)
        for (int corner = 0; corner < 4; ++corner) {
            // The 12 edges of the core: along `axis`, at the other two axes' signs.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 a(0.f);
            a[u] = (corner & 1) ? core[u] : -core[u];
            a[v] = (corner & 2) ? core[v] : -core[v];
            Vec3 b = a;
            a[axis] = -core[axis];
            b[axis] = core[axis];
            Vec3 nearest(0.f);
            const float t = RayCapsule(c.o, c.d, a, b, R, nearest);
            if (t < best) best = t, bestAxis = nearest;
        }
    if (best > c.maxT) return CastResult::Miss;
    const Vec3 center = c.o + c.d * best;
    const Vec3 n = glm::normalize(center - bestAxis);
    out = {best, n, center - n * c.castRadius};
    return CastResult::Hit;
}

}  // namespace

CastResult CastAgainst(const btCollisionObject& object, Vec3 origin, Vec3 direction, float maxDistance,
                       float radius, CastHit& out) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    const Quat rotation = FromBt(pose.getRotation());
    const Vec3 center = FromBt(pose.getOrigin());
    const Quat toLocal = glm::conjugate(rotation);
    const LocalCast cast{toLocal * (origin - center), toLocal * direction, maxDistance, radius};

    CastResult result = CastResult::Unsupported;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(shape);
            result = CastBox(cast, FromBt(box->getHalfExtentsWithoutMargin()), box->getMargin(), out);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            result = CastPoint(cast, static_cast<const btSphereShape*>(shape)->getRadius(), out);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            Vec3 half(0.f);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            result = CastSegment(cast, -half, half, capsule->getRadius(), out);
            break;
        }
        default:
            return CastResult::Unsupported;
    }
    if (result == CastResult::Hit) {
        out.normal = rotation * out.normal;
        out.point = center + rotation * out.point;
    }
    return result;
}

}  // namespace engine::detail
