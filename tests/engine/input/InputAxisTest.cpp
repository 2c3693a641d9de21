// Named axes: raw values from keys, smoothing at 3 units/s, snapping through zero.
#include <gtest/gtest.h>

#include "engine/input/InputAxis.h"
#include "engine/input/ScriptedInputBackend.h"
#include "tests/engine/input/InputTestSupport.h"

namespace engine::test {
namespace {

class AxisTest : public InputTest {
protected:
    // The base SetUp resets Input, so the backend is bound after it. The base TearDown unbinds it
    // while the member still exists.
    void SetUp() override {
        InputTest::SetUp();
        Input::SetBackend(&script);
    }
    ScriptedInputBackend script;
};

struct RawCase {
    std::vector<KeyCode> held;
    float horizontal, vertical;
};

TEST_F(AxisTest, RawValuesComeFromEitherKeySet) {
    const std::vector<RawCase> cases = {
        {{}, 0, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::RightArrow, KeyCode::UpArrow}, 1, 1},
        {{KeyCode::S, KeyCode::A}, -1, -1},
    };
    // Opposite directions add up to 0, even across key sets, as with A and RightArrow.
    for (size_t i = 0; i < cases.size(); ++i) {
        for (KeyCode k : cases[i].held) script.PressKey(k);
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), cases[i].horizontal) << "case " << i;
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), cases[i].vertical) << "case " << i;
        for (KeyCode k : cases[i].held) script.ReleaseKey(k);
        // This extra frame lets the releases take effect, so no key leaks into the next case.
        Frame();
    }
}

// One frame moves the value by 0.05, which is 3 units/s for 1/60 s. After 40 frames an uncapped
// ramp would be at 2, and after 30 frames of falling it would be at -0.5 if it did not stop at 0.
TEST_F(AxisTest, SmoothedValueRampsUpAndFallsBackAtThreeUnitsPerSecond) {
    script.PressKey(KeyCode::D);
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    Frames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f) << "capped at the raw value";

    script.ReleaseKey(KeyCode::D);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    Frames(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(AxisTest, OppositeDirectionSnapsThroughZero) {
    script.PressKey(KeyCode::D);
    Frames(40);
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    script.ReleaseKey(KeyCode::D);
    script.PressKey(KeyCode::A);
    // Without the snap, one step down from 1 would read 0.95.
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f) << "jumps to 0, then one step toward -1";
}

// Ten frames at time scale 0 still add 10 * 0.05 = 0.5.
TEST_F(AxisTest, SmoothingUsesRealTimeSoItWorksWhilePaused) {
    Time::SetTimeScale(0.f);
    script.PressKey(KeyCode::W);
    Frames(10);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);
}

TEST_F(AxisTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    script.PressKey(KeyCode::D);
    Frame();
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.f);
    // Two queries, one smoothed and one raw, share a single error for the same name.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Jump\""), std::string::npos);
}

// The arguments are current value, target and seconds. Negative time moves nothing, 0.5 + 3 * 1
// stops at the target 1, and -0.5 + 3 * 0.1 gives -0.2.
TEST(InputAxisStep, StepIsPureAndClampsNegativeTime) {
    const InputAxis& h = DefaultInputAxes()[0];
    EXPECT_FLOAT_EQ(h.Step(0.5f, 1.f, -1.f), 0.5f);
    EXPECT_FLOAT_EQ(h.Step(0.5f, 1.f, 1.f), 1.f);
    EXPECT_FLOAT_EQ(h.Step(-0.5f, 0.f, 0.1f), -0.2f);
}

}  // namespace
}  // namespace engine::test
