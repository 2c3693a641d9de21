#include <cmath>
#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"

namespace engine::test {
namespace {

AnimationClip Clip(const char* json, JointTable& joints) {
    ContentReader reader("test");
    return AnimationClip::FromJson(Json::parse(json), "clip", "clips.clip", joints, reader);
}

float PitchAt(const AnimationClip& clip, const JointTable& joints, double t) {
    Pose pose;
    ResetPose(pose, joints.size());
    clip.Sample(t, pose);
    float x = QuatToEuler(pose[0].rotation).x;
    return x > 180.f ? x - 360.f : x;
}

TEST(AnimationClip, PassesThroughItsKeys) {
    JointTable joints;
    const AnimationClip clip = Clip(
        R"({"length": 1, "tracks": {"A": {"rotation": [[0, [0,0,0]], [0.25, [30,0,0]], [0.5, [-20,0,0]]]}}})",
        joints);
    struct Case {
        double t;
        float pitch;
    };
    for (Case c : {Case{0, 0}, Case{0.25, 30}, Case{0.5, -20}, Case{1.0, 0}, Case{1.25, 30}})
        EXPECT_NEAR(PitchAt(clip, joints, c.t), c.pitch, 1e-3f) << "t=" << c.t;
}

TEST(AnimationClip, LoopIsContinuousAcrossItsSeam) {
    JointTable joints;
    // The seam (t = 1 = 0) is no extremum here, so a kink would show as two different slopes.
    const AnimationClip clip = Clip(
        R"({"length": 1, "tracks": {"A": {"rotation": [[0, [10,0,0]], [0.3, [50,0,0]], [0.6, [20,0,0]], [1, [10,0,0]]]}}})",
        joints);
    EXPECT_NEAR(PitchAt(clip, joints, 0.9999), PitchAt(clip, joints, 1.0001), 0.05f);
    // Slopes over short windows just before and after the seam (the curvature differs on the two
    // sides, so the windows stay small).
    const float slopeBefore = (PitchAt(clip, joints, 0.9995) - PitchAt(clip, joints, 0.999)) / 0.0005f;
    const float slopeAfter = (PitchAt(clip, joints, 1.001) - PitchAt(clip, joints, 1.0005)) / 0.0005f;
    EXPECT_GT(std::abs(slopeBefore), 10.f);
    EXPECT_NEAR(slopeBefore, slopeAfter, 3.f);
}

TEST(AnimationClip, OneShotHoldsItsEndsAndLinearModeIsStraight) {
    JointTable joints;
    const AnimationClip clip = Clip(
        R"({"length": 2, "loop": false, "interpolation": "linear",
            "tracks": {"A": {"rotation": [[0.5, [0,0,0]], [1.5, [40,0,0]]], "position": [[1, [0,-1,0]]]}}})",
        joints);
    EXPECT_NEAR(PitchAt(clip, joints, 0.0), 0.f, 1e-3f);
    EXPECT_NEAR(PitchAt(clip, joints, 1.0), 20.f, 1e-3f);
    EXPECT_NEAR(PitchAt(clip, joints, 1.9), 40.f, 1e-3f);
    EXPECT_NEAR(PitchAt(clip, joints, 10.0), 40.f, 1e-3f);
    Pose pose;
    ResetPose(pose, joints.size());
    clip.Sample(0.2, pose);
    EXPECT_NEAR(pose[0].offset.y, -1.f, 1e-6f);
}

TEST(AnimationClip, KeysChangedByHandSampleAsIfReadSo) {
    // Tangents are worked out once when a clip is read; a clip whose keys are changed afterwards
    // (without PrepareTangents) must still follow its new keys, and give exactly what the
    // prepared clip gives, on every segment including the wrap from the last key to the first.
    for (const char* loop : {"true", "false"}) {
        JointTable joints;
        const std::string json = std::string(R"({"length": 1.2, "loop": )") + loop + R"(, "tracks": {"A":
            {"rotation": [[0.1, [10,0,0]], [0.35, [50,5,0]], [0.5, [20,0,-8]], [0.95, [-15,2,0]]],
             "position": [[0, [0,0,0]], [0.7, [0,0.2,0.1]]]}}})";
        AnimationClip prepared = Clip(json.c_str(), joints);
        AnimationClip byHand = prepared;
        byHand.tracks[0].rotation[2].value = Vec3(30, 0, -8);
        prepared.tracks[0].rotation[2].value = Vec3(30, 0, -8);
        prepared.PrepareTangents();
        byHand.tracks[0].rotation.push_back({1.1f, Vec3(0, 0, 4)});
        prepared.tracks[0].rotation.push_back({1.1f, Vec3(0, 0, 4)});
        prepared.PrepareTangents();
        for (double t = 0.0; t < 2.5; t += 0.01) {
            Pose a, b;
            ResetPose(a, joints.size());
            ResetPose(b, joints.size());
            prepared.Sample(t, a);
            byHand.Sample(t, b);
            ASSERT_EQ(a[0].rotation, b[0].rotation) << "loop " << loop << " t=" << t;
            ASSERT_EQ(a[0].offset, b[0].offset) << "loop " << loop << " t=" << t;
        }
        // The changed key is passed through.
        EXPECT_NEAR(PitchAt(byHand, joints, 0.5), 30.f, 1e-3f) << "loop " << loop;
    }
}

TEST(AnimationClip, UntrackedJointsAreLeftAlone) {
    JointTable joints;
    joints.Intern("Other");
    const AnimationClip clip =
        Clip(R"({"length": 1, "tracks": {"A": {"rotation": [[0, [10,0,0]]]}}})", joints);
    Pose pose;
    ResetPose(pose, joints.size());
    pose[0].rotation = EulerToQuat({0, 90, 0});
    clip.Sample(0.5, pose);
    EXPECT_LT(AngleBetween(pose[0].rotation, EulerToQuat({0, 90, 0})), 1e-3f);
    EXPECT_LT(AngleBetween(pose[1].rotation, EulerToQuat({10, 0, 0})), 1e-3f);
}

}  // namespace
}  // namespace engine::test
