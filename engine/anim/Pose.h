#pragma once
// A pose of a rig: one rotation and one position offset per joint, both relative to the joint's
// rest (bind) pose, indexed by the animator controller's joint table. Blending two poses is a
// normalised linear interpolation of each rotation and a linear one of each offset.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct JointPose {
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 offset{0.f};
};

using Pose = std::vector<JointPose>;

/// out = a blended toward b by t (0 gives a, 1 gives b). All three have the same size; out may
/// alias a or b.
inline void BlendPoses(const Pose& a, const Pose& b, float t, Pose& out) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        out[i].rotation = Nlerp(a[i].rotation, b[i].rotation, t);
        out[i].offset = a[i].offset + (b[i].offset - a[i].offset) * t;
    }
}

/// Every joint at rest.
inline void ResetPose(Pose& pose, size_t jointCount) {
    pose.assign(jointCount, JointPose{});
}

}  // namespace engine
