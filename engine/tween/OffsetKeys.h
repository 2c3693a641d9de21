#pragma once
// Key offsets of shakes and punches: a run of evenly timed offsets from the rest value that
// start and end at zero, sampled with straight interpolation between keys. Pure maths; the
// random shakes draw from a seeded source, so the same seed gives the same shake.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine::tween {

class OffsetKeys {
public:
    /// A shake: one key per 1 / `vibrato` seconds (at least two segments). Each key points
    /// roughly away from the previous one (within `randomness` degrees, 0..180, of straight
    /// back), scaled per axis by `strength`, shrinking to nothing by the end when `fadeOut`.
    void BuildShake(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                    RandomSource& random);
    /// A punch: out along `punch`, then back and forth with the backward swings scaled by
    /// `elasticity` (0..1), shrinking to nothing by the end.
    void BuildPunch(float duration, Vec3 punch, int vibrato, float elasticity);

    /// The offset at progress `t` (0..1, clamped).
    Vec3 Sample(float t) const;

    const std::vector<Vec3>& keys() const { return keys_; }
    void Clear() { keys_.clear(); }

private:
    static int SegmentCount(float duration, int vibrato);
    std::vector<Vec3> keys_;
};

}  // namespace engine::tween
