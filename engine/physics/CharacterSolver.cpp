#include "engine/physics/CharacterSolver.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const Vec3 kUp(0.f, 1.f, 0.f);
/// Moves shorter than this are none, units.
constexpr float kMinMove = 1e-5f;
/// Sweeps stop this far short of contact, so the next sweep starts clear of the surface, units.
constexpr float kBackoff = 0.002f;
/// Overlap shallower than this is resting contact, units.
constexpr float kSlop = 5e-4f;
/// Normals whose up part is above this touch from below.
constexpr float kFloorNormalY = 1e-3f;
constexpr float kNormalTolerance = 1e-4f;
/// How far beyond a steep contact the step-edge probe looks for walkable ground, units (past the
/// rounding Bullet gives box edges).
constexpr float kEdgeProbeInset = 0.05f;
/// Contacts this much above the start ground are on something we are stepping onto, units.
constexpr float kAboveGround = 0.01f;

/// The part of `v` that does not push into the plane of normal `n`.
Vec3 Clip(Vec3 v, Vec3 n) {
    const float into = glm::dot(v, n);
    return into < 0.f ? v - n * into : v;
}
}  // namespace

CharacterSolver::Result CharacterSolver::Move(const CharacterMoveSettings& settings,
                                              const CharacterQueries& queries, Vec3 center, Vec3 displacement,
                                              bool wasGrounded) {
    contacts_.clear();
    queryCount_ = 0;
    if (!queries.sweep) return {center, CollisionFlags::None};
    settings_ = &settings;
    callbacks_ = &queries;
    swept_ = {settings.capsule.radius + settings.skinWidth,
              settings.capsule.height + 2.f * settings.skinWidth};
    walkableCos_ = std::cos(std::clamp(settings.slopeLimit, 0.f, 90.f) * kDeg2Rad);

    // 1. Out of any overlap first, so every sweep below starts clear.
    center = Depenetrate(center);
    startGroundY_ = center.y - 0.5f * settings.capsule.height - settings.skinWidth;

    const Vec3 horizontal(displacement.x, 0.f, displacement.z);
    const bool sideways = glm::length(horizontal) > kMinMove;
    const float step = (wasGrounded && sideways) ? std::max(0.f, settings.stepOffset) : 0.f;

    // 2-4. Up, side, down; a step onto a slope too steep to stand on, or onto something taller
    // than the step height, is redone without the step.
    const size_t firstContact = contacts_.size();
    Attempt attempt = Try(center, horizontal, displacement.y, step);
    const bool tooTall = attempt.landingY > startGroundY_ + settings.stepOffset + kNormalTolerance;
    if (step > 0.f && (attempt.endedOnSteepSlope || tooTall)) {
        contacts_.resize(firstContact);
        attempt = Try(center, horizontal, displacement.y, 0.f);
    }
    return {attempt.center, attempt.flags};
}

Vec3 CharacterSolver::Depenetrate(Vec3 center) {
    if (!callbacks_->penetrations) return center;
    for (int round = 0; round < settings_->maxDepenetrationIterations; ++round) {
        penetrations_.clear();
        ++queryCount_;
        callbacks_->penetrations(swept_, center, penetrations_);
        std::sort(
            penetrations_.begin(), penetrations_.end(),
            [](const CharacterPenetration& a, const CharacterPenetration& b) { return a.depth > b.depth; });
        // One correction that satisfies every contact at once (two walls of a corner together).
        Vec3 correction(0.f);
        for (const CharacterPenetration& p : penetrations_) {
            if (p.depth <= kSlop) continue;
            const float missing = p.depth + kBackoff - glm::dot(correction, p.normal);
            if (missing > 0.f) correction += p.normal * missing;
        }
        if (glm::length(correction) <= kMinMove) break;
        center += correction;
    }
    return center;
}

CharacterSolver::Attempt CharacterSolver::Try(Vec3 center, Vec3 horizontal, float vertical, float step) {
    Attempt a;
    a.center = center;

    // Up: the rising part of the move plus the step height.
    float raised = 0.f;
    const float up = step + std::max(vertical, 0.f);
    if (up > kMinMove) {
        bool hit = false;
        raised = SweepStraight(a.center, kUp * up, hit);
        if (hit && vertical > 0.f) a.flags |= CollisionFlags::Above;
    }
    const float stepRaised = std::min(step, raised);

    // Side.
    if (glm::length(horizontal) > kMinMove) SlideSideways(a.center, horizontal, stepRaised > 0.f, a.flags);

    // Down: what the step raised, plus the fall, plus a skin of probe to keep touching the floor.
    if (vertical <= 0.f || stepRaised > 0.f) {
        const float down = stepRaised + std::max(-vertical, 0.f);
        const float probe = vertical <= 0.f ? settings_->skinWidth : 0.f;
        SlideDown(a.center, down, probe, stepRaised > 0.f, a);
    }
    return a;
}

bool CharacterSolver::Sweep(const CharacterCapsule& capsule, Vec3 from, Vec3 to, CharacterSweepHit& hit) {
    ++queryCount_;
    hit = CharacterSweepHit{};
    return callbacks_->sweep(capsule, from, to, hit);
}

float CharacterSolver::SweepStraight(Vec3& center, Vec3 delta, bool& outHit) {
    const float length = glm::length(delta);
    CharacterSweepHit hit;
    outHit = Sweep(center, center + delta, hit);
    if (!outHit) {
        center += delta;
        return length;
    }
    const float travel = std::max(0.f, hit.fraction * length - kBackoff);
    center += delta * (travel / length);
    AddContact(hit);
    return travel;
}

void CharacterSolver::SlideSideways(Vec3& center, Vec3 move, bool stepped, CollisionFlags& flags) {
    const Vec3 wanted = glm::normalize(move);
    Vec3 rest = move;
    planes_.clear();
    for (int i = 0; i < settings_->maxSlideIterations; ++i) {
        const float length = glm::length(rest);
        if (length <= kMinMove) break;
        CharacterSweepHit hit;
        if (!Sweep(center, center + rest, hit)) {
            center += rest;
            break;
        }
        const float travel = std::max(0.f, hit.fraction * length - kBackoff);
        center += rest * (travel / length);
        rest *= 1.f - travel / length;
        AddContact(hit);
        flags |= CollisionFlags::Sides;

        // Slide along the new plane; where that pushes into an earlier plane, along their crease;
        // where the crease pushes into a third, stop.
        const Vec3 n = SidePlane(hit, stepped);
        rest = Clip(rest, n);
        for (size_t p = 0; p < planes_.size(); ++p) {
            if (glm::dot(rest, planes_[p]) >= -kNormalTolerance) continue;
            Vec3 crease = glm::cross(planes_[p], n);
            const float creaseLength = glm::length(crease);
            if (creaseLength < 1e-4f) {
                rest = Vec3(0.f);
                break;
            }
            crease /= creaseLength;
            rest = crease * glm::dot(rest, crease);
            for (size_t q = 0; q < planes_.size(); ++q)
                if (q != p && glm::dot(rest, planes_[q]) < -kNormalTolerance) rest = Vec3(0.f);
            break;
        }
        planes_.push_back(n);
        // Never slide back against the way the move wanted to go (no jitter in corners).
        if (glm::dot(rest, wanted) <= 0.f) break;
    }
}

void CharacterSolver::SlideDown(Vec3& center, float distance, float probe, bool stepped, Attempt& a) {
    Vec3 rest = -kUp * distance;
    float extra = probe;
    for (int i = 0; i < settings_->maxSlideIterations; ++i) {
        const float restLength = glm::length(rest);
        const float length = restLength + extra;
        if (length <= kMinMove) break;
        const Vec3 dir = restLength > kMinMove ? rest / restLength : -kUp;
        CharacterSweepHit hit;
        if (!Sweep(center, center + dir * length, hit)) {
            center += rest;
            break;
        }
        const float travel = std::max(0.f, hit.fraction * length - kBackoff);
        center += dir * travel;
        AddContact(hit);
        if (hit.normal.y > kFloorNormalY) a.flags |= CollisionFlags::Below;
        // Landed: on walkable ground, or (lifted by a step) on the edge of a step no taller than
        // the step height, whose top is what counts.
        if (IsWalkable(hit.normal)) {
            a.landingY = hit.point.y;
            break;
        }
        float stepTop = 0.f;
        if (stepped && hit.point.y > startGroundY_ + kAboveGround && IsStepEdge(hit, center, stepTop) &&
            stepTop <= startGroundY_ + settings_->stepOffset + kNormalTolerance) {
            a.landingY = stepTop;
            break;
        }
        // Too steep to stand on: the rest of the fall runs down along the slope.
        a.endedOnSteepSlope = true;
        rest = Clip(dir * std::max(0.f, restLength - travel), hit.normal);
        extra = 0.f;
    }
}

bool CharacterSolver::IsStepEdge(const CharacterSweepHit& hit, Vec3 center, float& outTopY) {
    // Look straight down just beyond the contact, away from the capsule's axis: a step's top is
    // walkable there, a steep slope is not.
    Vec3 away(hit.point.x - center.x, 0.f, hit.point.z - center.z);
    const float length = glm::length(away);
    if (length < 1e-4f) return false;
    away /= length;
    const CharacterCapsule needle{1e-3f, 2e-3f};
    const Vec3 from = hit.point + away * kEdgeProbeInset + kUp * kEdgeProbeInset;
    CharacterSweepHit ground;
    if (!Sweep(needle, from, from - kUp * (2.f * kEdgeProbeInset), ground)) return false;
    outTopY = ground.point.y;
    return IsWalkable(ground.normal);
}

Vec3 CharacterSolver::SidePlane(const CharacterSweepHit& hit, bool stepped) const {
    const bool atFeet = hit.point.y <= startGroundY_ + settings_->stepOffset + kNormalTolerance;
    if (!stepped && IsWalkable(hit.normal) && atFeet) return hit.normal;
    // A wall: slide along its vertical projection so edges and steep slopes never lift us.
    const Vec3 flat(hit.normal.x, 0.f, hit.normal.z);
    const float length = glm::length(flat);
    return length < 1e-3f ? hit.normal : flat / length;
}

bool CharacterSolver::IsWalkable(Vec3 normal) const {
    return normal.y >= walkableCos_ - kNormalTolerance;
}

void CharacterSolver::AddContact(const CharacterSweepHit& hit) {
    for (const CharacterContact& c : contacts_)
        if (c.surface == hit.surface) return;
    contacts_.push_back({hit.point, hit.normal, hit.surface});
}

}  // namespace engine
