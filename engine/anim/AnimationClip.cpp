/*
 * Reads animation clips from JSON and samples them into poses. FromJson turns joint names into
 * indices through a JointTable, sorts and checks the keys, and then works out the tangents, which
 * needs the final key lists. Sample maps a time into the clip, and SampleKeys finds the segment
 * around it and blends its two keys, linearly or along a cubic curve. Looping is handled by
 * treating the keys as a sequence that repeats every clip length, an idea the tangents and the
 * sampling share through KeyAt.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Names are only ever appended, so an index handed out earlier stays valid.
int JointTable::Intern(std::string_view name) {
    if (int i = Find(name); i >= 0) return i;
    names_.emplace_back(name);
    return static_cast<int>(names_.size()) - 1;
}

// A linear search, which returns -1 for an unknown name.
int JointTable::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Cubic Hermite basis on s in 0..1 over a segment of duration h with end tangents m0, m1.
Vec3 Hermite(Vec3 p0, Vec3 m0, Vec3 p1, Vec3 m1, float h, float s) {
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are in units per second, so they are multiplied by the segment's duration to fit s,
    // which runs from 0 to 1.
    return h00 * p0 + h10 * h * m0 + h01 * p1 + h11 * h * m1;
}

// Keys as a sequence that repeats every `length` for looping clips: key k + n is key k one length
// later. k is at most one length away from the keys (no division needed to wrap it).
Vec3 KeyAt(const std::vector<ClipKey>& keys, float length, long k, float& time) {
    const long n = static_cast<long>(keys.size());
    // With 3 keys and a length of 2, k = -1 gives key 2 with its time lowered by 2, and k = 3
    // gives key 0 with its time raised by 2.
    const long wraps = k < 0 ? -1 : k >= n ? 1 : 0;
    const ClipKey& key = keys[static_cast<size_t>(k - wraps * n)];
    time = key.time + static_cast<float>(wraps) * length;
    return key.value;
}

// The tangent at key k (0..n, n being the first key one length later) from its neighbours
// (time-aware Catmull-Rom); one-shot clips ease into their ends.
Vec3 KeyTangent(const std::vector<ClipKey>& keys, float length, bool loop, long k) {
    const long n = static_cast<long>(keys.size());
    // A zero tangent at both ends of a one-shot clip makes it start and stop gently. A single key
    // has no neighbours to take a slope from.
    if (n < 2 || (!loop && (k <= 0 || k >= n - 1))) return Vec3(0.f);
    float tp, tn;
    const Vec3 prev = KeyAt(keys, length, k - 1, tp);
    const Vec3 next = KeyAt(keys, length, k + 1, tn);
    const float span = tn - tp;
    // Dividing by the real time between the neighbours allows uneven spacing: values 10 and 30 at
    // 0.2 and 0.6 seconds give 50 per second. Neighbours at the same time would divide by zero, so
    // they give a flat tangent.
    return span > 1e-6f ? (next - prev) / span : Vec3(0.f);
}

void FillTangents(const std::vector<ClipKey>& keys, float length, bool loop, std::vector<Vec3>& out) {
    out.clear();
    if (keys.empty()) return;
    // Runs one past the last key, so a looping clip also has the tangent at the end of its closing
    // segment. One-shot clips get the extra entry too, which keeps the size at keys + 1, as
    // SampleKeys expects.
    for (long k = 0; k <= static_cast<long>(keys.size()); ++k)
        out.push_back(KeyTangent(keys, length, loop, k));
}

}  // namespace

// Call this again after changing keys. SampleKeys notices a changed number of keys, but not a
// changed value or time.
void AnimationClip::PrepareTangents() {
    for (ClipTrack& track : tracks) {
        FillTangents(track.rotation, length, loop, track.rotationTangents);
        FillTangents(track.position, length, loop, track.positionTangents);
    }
}

Vec3 AnimationClip::SampleKeys(const std::vector<ClipKey>& keys, const std::vector<Vec3>& tangents,
                               float t) const {
    // The keys must not be empty and must be sorted by time; Sample checks the first, ReadKeys
    // sees to the second.
    const long n = static_cast<long>(keys.size());
    if (n == 1) return keys[0].value;
    if (!loop) {
        if (t <= keys[0].time) return keys[0].value;
        if (t >= keys[n - 1].time) return keys[n - 1].value;
    }

    // The segment [k0, k0 + 1] holding t; for a looping clip the segment after the last key runs
    // to the first key one length later (and holds the times before the first key too).
    long k0 = 0;
    while (k0 + 1 < n && keys[static_cast<size_t>(k0 + 1)].time <= t) ++k0;
    // With keys at 0.5 and 1.5 and a length of 2, a time of 0.1 becomes 2.1 in the segment from
    // 1.5 to 2.5, so s is 0.6.
    if (loop && t < keys[0].time) {
        k0 = n - 1;
        t += length;
    }
    float t0, t1;
    const Vec3 p0 = KeyAt(keys, length, k0, t0);
    const Vec3 p1 = KeyAt(keys, length, k0 + 1, t1);
    const float h = t1 - t0;
    // Keys at nearly the same time would make the division below blow up, so the later one is
    // taken.
    if (h <= 1e-6f) return p1;
    const float s = std::clamp((t - t0) / h, 0.f, 1.f);
    if (!smooth) return p0 + (p1 - p0) * s;

    // Keys changed since the tangents were worked out: work them out here.
    if (tangents.size() != keys.size() + 1)
        return Hermite(p0, KeyTangent(keys, length, loop, k0), p1, KeyTangent(keys, length, loop, k0 + 1), h,
                       s);
    return Hermite(p0, tangents[static_cast<size_t>(k0)], p1, tangents[static_cast<size_t>(k0 + 1)], h, s);
}

void AnimationClip::Sample(double seconds, Pose& pose) const {
    float t;
    if (loop) {
        // fmod keeps the sign of its first argument, so -0.5 in a clip of length 2 stays -0.5 and
        // is then moved to 1.5. Wrapping in double keeps long running times precise.
        double w = std::fmod(seconds, static_cast<double>(length));
        if (w < 0) w += length;
        t = static_cast<float>(w);
    } else {
        t = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(length)));
    }
    for (const ClipTrack& track : tracks) {
        // Joints the pose does not have are skipped. Joints without a track, or with only half of
        // one, keep what the caller put in the pose.
        if (track.joint < 0 || static_cast<size_t>(track.joint) >= pose.size()) continue;
        JointPose& jp = pose[static_cast<size_t>(track.joint)];
        // The angles are blended axis by axis before the conversion, so linear keys of 350 and 10
        // degrees pass through 180, not through 0.
        if (!track.rotation.empty())
            jp.rotation = EulerToQuat(SampleKeys(track.rotation, track.rotationTangents, t));
        if (!track.position.empty()) jp.offset = SampleKeys(track.position, track.positionTangents, t);
    }
}

namespace {

std::vector<ClipKey> ReadKeys(const Json& list, float length, const std::string& where,
                              ContentReader& reader) {
    std::vector<ClipKey> keys;
    if (!list.is_array()) {
        reader.Error(where, "", "expected a list of [time, [x, y, z]] keys");
        return keys;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        ClipKey key;
        // A malformed key is reported and left out, and the remaining keys are still used.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !reader.ToVec3(k[1], key.value)) {
            reader.Error(where + "[" + std::to_string(i) + "]", "", "expected [time, [x, y, z]]");
            continue;
        }
        key.time = k[0].get<float>();
        // The finite test is needed because NaN would pass both comparisons. The small margin
        // accepts a key meant for the very end despite rounding.
        if (!std::isfinite(key.time) || key.time < 0.f || key.time > length + 1e-4f) {
            reader.Error(where + "[" + std::to_string(i) + "]", "", "key time outside 0..length");
            continue;
        }
        keys.push_back(key);
    }
    // The segment search relies on this order. Keys with equal times stay as written, so the value
    // jumps to the last of them at that time.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    return keys;
}

}  // namespace

AnimationClip AnimationClip::FromJson(const Json& json, std::string name, std::string_view where,
                                      JointTable& joints, ContentReader& reader) {
    AnimationClip clip;
    clip.name = std::move(name);
    const std::string at(where);
    if (!json.is_object()) {
        reader.Error(at, "", "expected an object");
        return clip;
    }
    clip.length = reader.ReadFloat(json, at, "length", 1.f);
    // Settled before the tracks are read, because the key times are checked against it and Sample
    // divides by it.
    if (clip.length <= 0.f) {
        reader.Error(at, "length", "must be above 0 (using 1)");
        clip.length = 1.f;
    }
    clip.loop = reader.ReadBool(json, at, "loop", true);
    const std::string interp = reader.ReadString(json, at, "interpolation", "smooth");
    if (interp != "smooth" && interp != "linear")
        reader.Error(at, "interpolation", "expected \"smooth\" or \"linear\"");
    // An unknown word has been reported above and then counts as smooth.
    clip.smooth = interp != "linear";

    if (auto it = json.find("tracks"); it != json.end()) {
        if (!it->is_object()) {
            reader.Error(at, "tracks", "expected an object of joint name to track");
        } else {
            for (auto& [jointName, trackJson] : it->items()) {
                const std::string tw = at + ".tracks." + jointName;
                if (!trackJson.is_object()) {
                    reader.Error(tw, "", "expected { \"rotation\": [...], \"position\": [...] }");
                    continue;
                }
                ClipTrack track;
                // Adds the name if it is new, so clips read with the same table agree on the
                // indices.
                track.joint = joints.Intern(jointName);
                for (auto& [field, value] : trackJson.items()) {
                    if (field == "rotation")
                        track.rotation = ReadKeys(value, clip.length, tw + ".rotation", reader);
                    else if (field == "position")
                        track.position = ReadKeys(value, clip.length, tw + ".position", reader);
                    else
                        reader.Error(tw, field, "unknown field (expected rotation or position)");
                }
                // A looping clip's key at its very end repeats its first key: the wrap already
                // joins them, and keeping both would flatten the tangent at the seam.
                if (clip.loop) {
                    // Two-key tracks keep both keys: a turn from 0 to 90 degrees over the whole
                    // clip would otherwise shrink to one constant key.
                    for (auto* keys : {&track.rotation, &track.position})
                        if (keys->size() > 2 && keys->front().time <= 1e-4f &&
                            keys->back().time >= clip.length - 1e-4f)
                            keys->pop_back();
                }
                // A track whose keys were all rejected is dropped, though its joint name stays in
                // the table.
                if (!track.rotation.empty() || !track.position.empty())
                    clip.tracks.push_back(std::move(track));
            }
        }
    }
    // Has to follow the removal of closing keys above, or the tangent count would not match the
    // keys.
    clip.PrepareTangents();

    if (auto it = json.find("events"); it != json.end()) {
        if (!it->is_array()) {
            reader.Error(at, "events", "expected a list of { \"time\", \"name\" }");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& e = (*it)[i];
                const std::string ew = at + ".events[" + std::to_string(i) + "]";
                if (!e.is_object()) {
                    reader.Error(ew, "", "expected { \"time\": 0..1, \"name\": \"...\" }");
                    continue;
                }
                ClipEvent ev;
                // The default of -1 makes a missing time fail the range check below. Event times
                // are fractions of the clip, unlike key times, which are in seconds.
                ev.normalizedTime = reader.ReadFloat(e, ew, "time", -1.f);
                ev.name = reader.ReadString(e, ew, "name", "");
                if (ev.normalizedTime < 0.f || ev.normalizedTime > 1.f) {
                    reader.Error(ew, "time", "must be a normalised time in 0..1");
                    continue;
                }
                if (ev.name.empty()) {
                    reader.Error(ew, "name", "missing event name");
                    continue;
                }
                clip.events.push_back(std::move(ev));
            }
            // Events at the same time keep the order in which they were written.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const ClipEvent& a, const ClipEvent& b) { return a.normalizedTime < b.normalizedTime; });
        }
    }
    return clip;
}

}  // namespace engine
