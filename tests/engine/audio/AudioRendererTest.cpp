// The audio-thread mixer: gains, cursors that run between snapshots, seeks, fades.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioRenderer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Drives the renderer directly with hand-made snapshots, without an audio system or frames. Apply
// hands over the wanted state and Render then fills an interleaved stereo buffer, so each test
// alternates the two and reads single samples. Ramp clips turn a sample into a play position, and
// constant clips at level 1 turn it into a gain. The renderer carries its cursors and gains from
// one call to the next, so the steps within a test depend on their order.
AudioMixSnapshot OneVoice(const std::shared_ptr<AudioClip>& clip, float gain, std::uint64_t generation = 1,
                          double position = 0, float pitch = 1.f, bool loop = false) {
    AudioMixSnapshot s;
    AudioVoiceState v;
    // A fixed id makes each later snapshot update the same running voice instead of starting
    // another.
    v.id = 7;
    v.generation = generation;
    v.clip = clip;
    v.position = position;
    v.gainLeft = v.gainRight = gain;
    v.pitch = pitch;
    v.loop = loop;
    s.voices.push_back(v);
    return s;
}

/// A clip whose sample i holds i / frames, so the play position can be read from the output.
std::shared_ptr<AudioClip> RampClip(int frames) {
    std::vector<float> ramp(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        ramp[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    // At the output rate and pitch 1, one rendered frame moves the cursor by exactly one clip
    // sample, so no resampling blurs the expected values.
    return AudioClip::Create("ramp", ramp, 1, AudioClip::kOutputRate);
}

TEST(AudioRenderer, CursorCarriesOnBetweenSnapshotsAndJumpsOnANewGeneration) {
    auto clip = RampClip(1000);
    AudioRenderer r;
    std::vector<float> out(2 * 100);
    r.Apply(OneVoice(clip, 1.f));
    r.Render(out.data(), 100);
    EXPECT_NEAR(out[2 * 99], 0.099f, 1e-5f);

    // Same generation: the renderer keeps its own position, whatever the snapshot says.
    r.Apply(OneVoice(clip, 1.f, 1, 900));
    r.Render(out.data(), 100);
    // The cursor stood at 100 after the first buffer, giving 100 / 1000; taking the snapshot's 900
    // would give 0.9.
    EXPECT_NEAR(out[0], 0.100f, 1e-5f);

    // A seek (new generation) jumps.
    r.Apply(OneVoice(clip, 1.f, 2, 500));
    r.Render(out.data(), 100);
    EXPECT_NEAR(out[0], 0.500f, 1e-5f);

    // Pitch 2 reads every other sample.
    r.Apply(OneVoice(clip, 1.f, 3, 0, 2.f));
    r.Render(out.data(), 100);
    // Output frame 10 reads clip sample 20, which holds 20 / 1000.
    EXPECT_NEAR(out[2 * 10], 0.020f, 1e-5f);
}

TEST(AudioRenderer, GainChangesRampAcrossOneBuffer) {
    auto clip = ConstantClip(1.f, 1.f);
    AudioRenderer r;
    std::vector<float> out(2 * 100);
    r.Apply(OneVoice(clip, 1.f));
    // This buffer settles the gain at 1, so the next one has a known value to ramp from.
    r.Render(out.data(), 100);
    r.Apply(OneVoice(clip, 0.f));
    r.Render(out.data(), 100);
    EXPECT_NEAR(out[0], 0.99f, 1e-4f) << "the first sample moves one step";
    // Frame i has gain 1 - (i + 1) / 100: 0.99 at frame 0, 0.5 at frame 49 and 0 at frame 99, so
    // the target is reached within the buffer.
    EXPECT_NEAR(out[2 * 49], 0.5f, 1e-4f);
    EXPECT_NEAR(out[2 * 99], 0.f, 1e-4f);
    r.Render(out.data(), 100);
    EXPECT_EQ(out[2 * 50], 0.f);
}

TEST(AudioRenderer, RemovedVoicesFadeOutThenGo) {
    auto clip = ConstantClip(1.f, 1.f);
    AudioRenderer r;
    std::vector<float> out(2 * 1024);
    r.Apply(OneVoice(clip, 1.f));
    r.Render(out.data(), 64);
    r.Apply(AudioMixSnapshot{});
    // The buffer has to be longer than the fade plus the 10 extra frames read below; raising
    // kFadeFrames above 1013 would put that read outside it.
    r.Render(out.data(), 1024);
    EXPECT_GT(out[0], 0.9f) << "no sudden cut";
    EXPECT_NEAR(out[2 * (AudioRenderer::kFadeFrames - 1)], 0.f, 1e-4f);
    EXPECT_EQ(out[2 * (AudioRenderer::kFadeFrames + 10)], 0.f);
    EXPECT_EQ(r.activeVoices(), 0u);
    EXPECT_EQ(r.released().size(), 1u) << "the clip goes back to the main thread";
}

TEST(AudioRenderer, LoopsWrapAndOneShotsStopAtTheirEnd) {
    auto clip = RampClip(100);
    AudioRenderer r;
    std::vector<float> out(2 * 150);
    r.Apply(OneVoice(clip, 1.f, 1, 0, 1.f, /*loop=*/true));
    r.Render(out.data(), 150);
    // Frame 120 of a 100-sample loop is sample 20 of the second pass.
    EXPECT_NEAR(out[2 * 120], 0.20f, 1e-5f);

    // The new generation brings the cursor back to 0; the loop above left it halfway, at 150 - 100
    // = 50.
    r.Apply(OneVoice(clip, 1.f, 2, 0, 1.f, /*loop=*/false));
    r.Render(out.data(), 150);
    EXPECT_NEAR(out[2 * 99], 0.99f, 1e-5f);
    EXPECT_EQ(out[2 * 120], 0.f);
    EXPECT_EQ(r.activeVoices(), 1u) << "kept (silent) while the main thread still lists it";
}

TEST(AudioRenderer, PausedVoicesAndAPausedListenerAreSilentAndHoldTheirPlace) {
    auto clip = RampClip(1000);
    AudioRenderer r;
    std::vector<float> out(2 * 100);
    AudioMixSnapshot s = OneVoice(clip, 1.f);
    // This flag pauses the whole mix, the one on the voice further down only that voice; both must
    // hold the cursor.
    s.paused = true;
    r.Apply(s);
    r.Render(out.data(), 100);
    EXPECT_EQ(out[2 * 50], 0.f);
    s.paused = false;
    s.voices[0].paused = true;
    r.Apply(s);
    r.Render(out.data(), 100);
    EXPECT_EQ(out[2 * 50], 0.f);
    s.voices[0].paused = false;
    r.Apply(s);
    r.Render(out.data(), 100);
    // Only the third buffer advances, so frame 50 reads 50 / 1000. One paused buffer that still
    // moved the cursor would give 0.15.
    EXPECT_NEAR(out[2 * 50], 0.05f, 1e-5f) << "starts where it was";
}

TEST(AudioRenderer, CursorsPlacedAtOrPastTheEndNeverReadOutsideTheClip) {
    auto clip = RampClip(100);
    AudioRenderer r;
    std::vector<float> out(2 * 50);
    for (double position : {100.0, 250.0, -3.0, std::nan("")}) {
        // Each position needs a generation unlike the one before, or the renderer would ignore it:
        // 110, 260, 7 and 1. Adding 10 keeps -3 from becoming a negative value cast to unsigned,
        // and the self-comparison, false only for NaN, avoids casting NaN, which is undefined.
        r.Apply(OneVoice(clip, 1.f, static_cast<std::uint64_t>(position == position ? position + 10 : 1),
                         position));
        r.Render(out.data(), 50);  // ASan would catch a read past the samples
        for (float v : out) EXPECT_TRUE(std::isfinite(v)) << position;
    }
    r.Apply(OneVoice(clip, 1.f, 99, 250.0, 1.f, /*loop=*/true));
    r.Render(out.data(), 50);
    // 250 wraps to 250 - 2 * 100 = 50, which holds 50 / 100.
    EXPECT_NEAR(out[0], 0.5f, 1e-5f) << "a looping cursor past the end wraps";
}

}  // namespace
}  // namespace engine::test
