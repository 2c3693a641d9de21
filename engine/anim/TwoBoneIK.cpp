#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

// Any unit vector perpendicular to `v` (v unit).
Vec3 AnyPerpendicular(Vec3 v) {
    const Vec3 other = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

// The rotation taking the orthonormal frame (a, n) to (a2, n2): both pairs unit, a ⟂ n.
Quat FrameToFrame(Vec3 a, Vec3 n, Vec3 a2, Vec3 n2) {
    const glm::mat3 from(a, n, glm::cross(a, n));
    const glm::mat3 to(a2, n2, glm::cross(a2, n2));
    return glm::normalize(glm::quat_cast(to * glm::transpose(from)));
}

// The shortest rotation taking direction `from` to `to` (both non-zero).
Quat FromTo(Vec3 from, Vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    if (d > 1.f - 1e-7f) return IdentityQuat();
    if (d < -1.f + 1e-7f) return glm::angleAxis(3.14159265f, AnyPerpendicular(from));
    return glm::normalize(glm::rotation(from, to));
}

}  // namespace

TwoBoneIKResult SolveTwoBoneIK(const TwoBoneIKChain& chain, Vec3 target, float weight, Vec3 bendHint) {
    TwoBoneIKResult out{chain.rootRotation, chain.midRotation, chain.midPosition, chain.endPosition};
    weight = Clamp01(weight);
    const Vec3 upper = chain.midPosition - chain.rootPosition;
    const Vec3 lower = chain.endPosition - chain.midPosition;
    const float a = glm::length(upper), b = glm::length(lower);
    if (weight <= 0.f || a < kEpsilon || b < kEpsilon || !IsFinite(target)) return out;

    // 1. Where the end should go: the target blended in, at a distance the bones can span.
    const Vec3 goal = chain.endPosition + (target - chain.endPosition) * weight;
    Vec3 toGoal = goal - chain.rootPosition;
    float c = glm::length(toGoal);
    const Vec3 d = c > kEpsilon ? toGoal / c : glm::normalize(upper);
    const float reach = (a + b) * 0.99999f;
    c = std::clamp(c, std::abs(a - b) + 1e-5f, reach);

    // 2. The bend plane: the chain's own bend if it has one, else the hint, else any plane.
    Vec3 bendNormal = glm::cross(upper, lower);
    if (glm::length(bendNormal) < kEpsilon * a * b) {
        bendNormal = glm::cross(d, bendHint);
        if (glm::length(bendNormal) < kEpsilon) bendNormal = AnyPerpendicular(d);
        // cross(d, n) is the bend direction: make it point along the hint.
        bendNormal = -bendNormal;
    }
    Vec3 n = bendNormal - d * glm::dot(bendNormal, d);
    if (glm::length(n) < kEpsilon) n = AnyPerpendicular(d);
    n = glm::normalize(n);
    const Vec3 bendDir = glm::normalize(glm::cross(d, n));

    // 3. The triangle root-mid-end with sides a, b, c: the angle at the root.
    const float cosRoot = std::clamp((a * a + c * c - b * b) / (2.f * a * c), -1.f, 1.f);
    const float sinRoot = std::sqrt(std::max(0.f, 1.f - cosRoot * cosRoot));
    const Vec3 newMid = chain.rootPosition + a * (cosRoot * d + sinRoot * bendDir);
    const Vec3 newEnd = chain.rootPosition + c * d;

    // 4. Rotations: the root carries the upper bone and the bend plane over; the middle joint
    //    then turns the lower bone onto the end (a turn within the plane, so no twist).
    Vec3 currentNormal = glm::cross(upper, lower);
    if (glm::length(currentNormal) < kEpsilon * a * b) currentNormal = n;
    const Vec3 ua = upper / a;
    Vec3 cn = currentNormal - ua * glm::dot(currentNormal, ua);
    if (glm::length(cn) < kEpsilon) cn = AnyPerpendicular(ua);
    cn = glm::normalize(cn);
    const Vec3 newUpper = glm::normalize(newMid - chain.rootPosition);
    Vec3 nn = n - newUpper * glm::dot(n, newUpper);
    nn = glm::length(nn) < kEpsilon ? AnyPerpendicular(newUpper) : glm::normalize(nn);
    const Quat rootDelta = FrameToFrame(ua, cn, newUpper, nn);
    const Vec3 carriedLower = rootDelta * lower;
    const Quat midDelta = FromTo(carriedLower, newEnd - newMid);

    out.rootRotation = glm::normalize(rootDelta * chain.rootRotation);
    out.midRotation = glm::normalize(midDelta * rootDelta * chain.midRotation);
    out.midPosition = newMid;
    out.endPosition = newMid + midDelta * carriedLower;
    return out;
}

}  // namespace engine
