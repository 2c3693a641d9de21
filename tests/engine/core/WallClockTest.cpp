// The calendar clock's text form (what --clock and replay headers hold) and its simulated mode.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine::test {
namespace {

// Expected times below are whole Unix seconds multiplied by this, so the table does not depend on
// the tick size beyond a quarter second being a whole number of ticks.
constexpr std::int64_t kSecond = WallClock::kTicksPerSecond;

TEST(WallClockTest, ParsesUtcInstantsAndRefusesTheMalformed) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ticks;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-01-01T09:00:00Z", 1767258000 * kSecond},
        {"2024-02-29T23:59:59Z", 1709251199 * kSecond},
        {"2026-01-01T09:00:00.25Z", 1767258000 * kSecond + kSecond / 4},
        {"2025-02-29T00:00:00Z", std::nullopt},  // not a leap year
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T09:00:00", std::nullopt},  // no zone: refused rather than guessed
        {"2026-01-01 09:00:00Z", std::nullopt},
        {"2026-01-01T09:00:00.Z", std::nullopt},
        {"2026-01-01T09:00:00Zjunk", std::nullopt},
        {"1969-12-31T23:59:59Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WallClock::ParseUtc(c.text), c.ticks);
        // Refused cases hold no value, so the optional is tested before it is read. The
        // quarter-second case is parsed but not formatted back.
        if (c.ticks && *c.ticks % kSecond == 0) {
            EXPECT_EQ(WallClock::FormatUtc(*c.ticks), c.text);
        }
    }
}

TEST(WallClockTest, SimulatedClockAdvancesWithUnscaledTimeOnly) {
    Time::Reset();
    // Half a second passes before the simulated clock starts. If it counted, the first reading
    // would be 100.5 seconds instead of 100.
    for (int i = 0; i < 30; ++i) Time::BeginFrame(1.0 / 60.0);
    WallClock::StartSimulated(100 * kSecond);  // counted from this moment of the run
    EXPECT_TRUE(WallClock::IsSimulated());
    EXPECT_EQ(WallClock::UnixTicksNow(), 100 * kSecond);
    Time::SetTimeScale(0.f);
    // 120 frames of 1/60 s add two real seconds at time scale 0, so 100 becomes 102.
    for (int i = 0; i < 120; ++i) Time::BeginFrame(1.0 / 60.0);
    EXPECT_EQ(WallClock::UnixTicksNow(), 102 * kSecond);
    // Time scale and clock mode are static state, so both are put back for later tests.
    Time::SetTimeScale(1.f);
    WallClock::UseRealTime();
    EXPECT_FALSE(WallClock::IsSimulated());
    EXPECT_GT(WallClock::UnixTicksNow(), 1767225600 * kSecond);  // after 2026-01-01
    Time::Reset();
}

}  // namespace
}  // namespace engine::test
