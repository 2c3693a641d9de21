#pragma once
// A keyframed animation of joint rotations (Euler degrees, relative to each joint's rest pose)
// and joint position offsets, with named events at normalised times. Keys are interpolated
// smoothly (cubic Hermite through the keys; a looping clip wraps around its end, a one-shot clip
// eases into its first and last keys) or linearly.
//
// JSON form (one entry of a controller's "clips" object, the key being the clip's name):
//   { "length": 0.8,            seconds, > 0
//     "loop": true,             wraps (default true)
//     "interpolation": "smooth" or "linear" (default "smooth"),
//     "tracks": { "LeftUpperArm": { "rotation": [[0, [x, y, z]], [0.4, [x, y, z]], ...],
//                                   "position": [[0, [dx, dy, dz]], ...] }, ... },
//     "events": [ { "time": 0.55, "name": "climb" } ] }   time is normalised 0..1
// Key times are seconds within 0..length.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ContentReader.h"
#include "engine/anim/Pose.h"

namespace engine {

/// Joint names of a controller; tracks refer to joints by index in this table.
class JointTable {
public:
    /// The joint's index, adding the name when it is new.
    int Intern(std::string_view name);
    /// -1 when the name is not in the table.
    int Find(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }
    size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

struct ClipKey {
    float time = 0.f;  ///< seconds
    Vec3 value{0.f};   ///< Euler degrees (rotation) or units (position offset)
};

struct ClipTrack {
    int joint = -1;
    std::vector<ClipKey> rotation;
    std::vector<ClipKey> position;
    /// The smooth curve's tangent at each key and, last, at the first key one length later
    /// (AnimationClip::PrepareTangents fills them; a track whose keys no longer match works its
    /// tangents out as it samples).
    std::vector<Vec3> rotationTangents, positionTangents;
};

struct ClipEvent {
    float normalizedTime = 0.f;  ///< 0..1 of the clip
    std::string name;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.f;  ///< seconds, > 0
    bool loop = true;
    bool smooth = true;
    std::vector<ClipTrack> tracks;
    /// Sorted by time.
    std::vector<ClipEvent> events;

    /// Writes the tracked joints of `pose` (which must hold every joint of the table) at
    /// `seconds` into the clip (wrapped for looping clips, clamped otherwise). Untracked joints
    /// are left as they are.
    void Sample(double seconds, Pose& pose) const;
    /// Works out every track's key tangents once (reading a clip does; call it again after
    /// changing keys, length or looping by hand).
    void PrepareTangents();

    /// Reads one clip; bad keys and events are reported and skipped. `where` names the clip in
    /// messages ("clips.Run").
    static AnimationClip FromJson(const Json& json, std::string name, std::string_view where,
                                  JointTable& joints, ContentReader& reader);

private:
    Vec3 SampleKeys(const std::vector<ClipKey>& keys, const std::vector<Vec3>& tangents, float t) const;
};

}  // namespace engine
