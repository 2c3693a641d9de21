// 3-D sound: distance roll-off and panning relative to the listener.
#include <gtest/gtest.h>

#include "engine/audio/AudioRolloff.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

struct RolloffCase {
    AudioRolloffMode mode;
    float distance, minDistance, maxDistance, gain;
};

TEST(AudioRolloff, GainAtMinBetweenMaxAndBeyond) {
    using M = AudioRolloffMode;
    const RolloffCase cases[] = {
        // Linear: full inside min, straight line to 0 at max, silent beyond.
        {M::Linear, 0.f, 1.f, 11.f, 1.f},
        {M::Linear, 1.f, 1.f, 11.f, 1.f},
        {M::Linear, 6.f, 1.f, 11.f, 0.5f},
        {M::Linear, 8.5f, 1.f, 11.f, 0.25f},
        {M::Linear, 11.f, 1.f, 11.f, 0.f},
        {M::Linear, 30.f, 1.f, 11.f, 0.f},
        {M::Linear, 5.f, 0.f, 10.f, 0.5f},  // the audio manager's 3-D effects use min 0
        // Logarithmic: min / distance, held at its max-distance level beyond max.
        {M::Logarithmic, 0.5f, 1.f, 10.f, 1.f},
        {M::Logarithmic, 1.f, 1.f, 10.f, 1.f},
        {M::Logarithmic, 2.f, 1.f, 10.f, 0.5f},
        {M::Logarithmic, 4.f, 1.f, 10.f, 0.25f},
        {M::Logarithmic, 10.f, 1.f, 10.f, 0.1f},
        {M::Logarithmic, 50.f, 1.f, 10.f, 0.1f},
        {M::Logarithmic, 5.f, 0.f, 10.f, 0.f},
        {M::Logarithmic, 0.f, 0.f, 10.f, 1.f},
        // Bad settings: max below min counts as min; negative distance as 0.
        {M::Linear, 3.f, 2.f, 1.f, 0.f},
        {M::Logarithmic, 3.f, 2.f, 1.f, 1.f},
        {M::Linear, -3.f, 1.f, 10.f, 1.f},
    };
    for (const RolloffCase& c : cases)
        EXPECT_NEAR(RolloffGain(c.mode, c.distance, c.minDistance, c.maxDistance), c.gain, 1e-5f)
            << (c.mode == M::Linear ? "linear" : "log") << " d=" << c.distance << " min=" << c.minDistance
            << " max=" << c.maxDistance;
}

class SpatialTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameObject* ears = GameObject::Create("camera");
        ears->AddComponent<AudioListener>();
        listener = ears->transform();
    }
    Transform* listener = nullptr;
};

TEST_F(SpatialTest, SpatialBlendMixesDistanceFadeAndPanIn) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource("ahead", {0, 0, 6});
    s->clip = clip;
    s->loop = true;
    s->rolloffMode = AudioRolloffMode::Linear;
    s->minDistance = 1.f;
    s->maxDistance = 11.f;
    s->Play();

    const std::pair<float, float> blends[] = {{0.f, 1.f}, {0.5f, 0.75f}, {1.f, 0.5f}};
    for (auto [blend, gain] : blends) {
        s->spatialBlend = blend;
        Frames(1);
        ASSERT_TRUE(VoiceOf(clip));
        EXPECT_NEAR(VoiceOf(clip)->gainLeft, gain, 1e-5f) << "blend " << blend;
        EXPECT_NEAR(VoiceOf(clip)->gainRight, gain, 1e-5f) << "straight ahead: no pan";
    }

    // Off to the listener's right: the right channel keeps the level, the left drops.
    s->transform()->SetPosition({6, 0, 0});
    Frames(1);
    EXPECT_NEAR(VoiceOf(clip)->gainRight, 0.5f, 1e-5f);
    EXPECT_NEAR(VoiceOf(clip)->gainLeft, 0.f, 1e-5f);
    // Turning the listener round swaps the sides.
    listener->SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_NEAR(VoiceOf(clip)->gainLeft, 0.5f, 1e-5f);
    EXPECT_NEAR(VoiceOf(clip)->gainRight, 0.f, 1e-5f);
}

TEST_F(SpatialTest, WithoutAListenerA3DSoundPlaysAs2D) {
    auto clip = ConstantClip(1.f);
    AudioSource* s = NewSource("far", {0, 0, 400});
    s->clip = clip;
    s->spatialBlend = 1.f;
    s->Play();
    listener->gameObject()->SetActive(false);
    EXPECT_EQ(AudioListener::active(), nullptr);
    Frames(1);
    ASSERT_TRUE(VoiceOf(clip));
    EXPECT_NEAR(VoiceOf(clip)->gainLeft, 1.f, 1e-5f);
}

}  // namespace
}  // namespace engine::test
