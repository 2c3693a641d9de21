/*
 * Checks a date type that counts 100 ns ticks from the start of year 1, along with its binary
 * form, its day comparison and the texts made from seconds. Expected values are written as
 * literals, so the arithmetic is compared with known numbers and not with itself. A local time is
 * stored as its UTC instant and turned back on reading, so its result depends on the process's
 * time zone; tests that convert local times set that zone through ScopedTimeZone first. The
 * simulated clock is global state too, and the test that starts it also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ToolkitTestSupport.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "toolkit/Common/StringExtension.h"
#include "toolkit/Datas/DateTime.h"
#include "toolkit/Datas/DateTimeExtension.h"
#include "toolkit/Datas/JsonDateTime.h"

namespace OrvikExtension::test {
namespace {

// In these POSIX zone strings the offset is what is added to local time to reach UTC, so the sign
// is reversed: -5:30 means UTC+05:30.
constexpr const char* kIndia = "<+0530>-5:30";                                    // UTC+05:30, no summer time
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";                        // UTC-5, summer UTC-4
// Summer time here runs across the new year, and the 45-minute offsets expose code that assumes
// whole or half hours.
constexpr const char* kChatham = "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45";  // odd offsets
// Marks a UTC value in the binary form. The same 2^62 is also the amount by which a local time
// that falls before year 1 in UTC is wrapped.
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;
const std::int64_t kLocalBit = std::numeric_limits<std::int64_t>::min();  // bit 63

TEST(DateTimeTest, CalendarDatesHaveTheKnownTickCounts) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
        int year, month, day, hour, minute, second;
    };
    // The counts can be checked by hand: 1970-01-01 is 719162 days after the start, and 719162 *
    // 864000000000 ticks a day gives 621355968000000000. The 1600 and 2000 rows cover century
    // years that do have a 29 February.
    const Case cases[] = {
        {DateTime(1, 1, 1), 0, 1, 1, 1, 0, 0, 0},
        {DateTime(1600, 3, 1), 504646848000000000, 1600, 3, 1, 0, 0, 0},
        {DateTime(1970, 1, 1), 621355968000000000, 1970, 1, 1, 0, 0, 0},
        {DateTime(2000, 2, 29, 12, 30, 15), 630874242150000000, 2000, 2, 29, 12, 30, 15},
        {DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 638396640000000000, 2024, 1, 1, 0, 0, 0},
        {DateTime(9999, 12, 31, 23, 59, 59), 3155378975990000000, 9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToIsoString());
        EXPECT_EQ(c.date.Ticks(), c.ticks);
        // Built from the ticks alone, so the getters have to work the calendar fields out again.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
    }
    EXPECT_EQ(DateTime(2023, 2, 31).Day(), 28);  // clamped to the month
    EXPECT_EQ(DateTime(2024, 2, 29, 13, 5, 0).Date(), DateTime(2024, 2, 29));
    // 12345 ticks of 100 ns are 0.0012345 s, hence seven decimals; the Z appears because the kind
    // is Utc.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(12345).ToIsoString(),
              "2024-01-01T00:00:00.0012345Z");
}

TEST(DateTimeTest, BinaryFormCarriesTheKindInTheTopBits) {
    ScopedTimeZone zone(kIndia);
    const std::int64_t ticks2024 = 638396640000000000;
    struct Case {
        const char* name;
        DateTime date;
        std::int64_t binary;
    };
    // For UTC the bit is simply added: 638396640000000000 + 4611686018427387904 =
    // 5250082658427387904. In the last row 5.5 hours are 198000000000 ticks, taken from 2^62
    // because the UTC value would be negative.
    const Case cases[] = {
        {"unspecified", DateTime(ticks2024), ticks2024},
        {"utc", DateTime(ticks2024, DateTimeKind::Utc), 5250082658427387904},
        // 05:30 in India is midnight UTC: the UTC ticks with bit 63.
        {"local", DateTime(2024, 1, 1, 5, 30, 0, DateTimeKind::Local), ticks2024 | kLocalBit},
        // Midnight of year 1 in India is before year 1 in UTC: -5.5 h wraps by 2^62.
        {"local min", DateTime(0, DateTimeKind::Local), (kUtcBit - 198000000000) | kLocalBit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.date.ToBinary(), c.binary);
        const std::optional<DateTime> back = DateTime::FromBinary(c.binary);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), c.date.Ticks());
        EXPECT_EQ(back->Kind(), c.date.Kind());
    }
    EXPECT_EQ(5250082658427387904, ticks2024 | kUtcBit);
    EXPECT_EQ(ticks2024 | kLocalBit, -8584975396854775808);
    // Ticks past 9999-12-31 are not a date.
    EXPECT_FALSE(DateTime::FromBinary(DateTime::kMaxTicks + 1));
    // All 62 tick bits set give 2^62 - 1, far past the last valid tick, so the UTC form is refused
    // as well.
    EXPECT_FALSE(DateTime::FromBinary((kUtcBit - 1) | kUtcBit));
}

TEST(DateTimeTest, LocalTimesRoundTripToTheTickInTheSameZone) {
    for (const char* tz : {kIndia, kNewYork, kChatham, "UTC0"}) {
        ScopedTimeZone zone(tz);
        SCOPED_TRACE(tz);
        // Built inside the loop, because a local date is tied to the zone in force. The first day
        // of year 1 lies before the range in UTC for zones east of Greenwich, so it exercises the
        // wrapped form.
        const DateTime samples[] = {
            DateTime::Now(),
            DateTime(2024, 1, 15, 8, 0, 0, DateTimeKind::Local).AddTicks(1234567),     // winter
            DateTime(2024, 7, 15, 23, 59, 59, DateTimeKind::Local).AddTicks(9999999),  // summer
            DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local),
            DateTime(9999, 12, 31, 12, 0, 0, DateTimeKind::Local),
        };
        for (const DateTime& d : samples) {
            SCOPED_TRACE(d.ToIsoString());
            const std::optional<DateTime> back = JsonDateTime(d).ToDateTime();
            ASSERT_TRUE(back);
            EXPECT_EQ(back->Ticks(), d.Ticks());
            EXPECT_EQ(back->Kind(), DateTimeKind::Local);
        }
    }
}

TEST(DateTimeTest, ALocalTimeReadInAnotherZoneIsTheSameInstant) {
    std::int64_t binary = 0;
    {
        // The inner scope restores the zone before New York is set. 10:00 in India is 04:30 UTC,
        // which is 23:30 on the previous day in New York.
        ScopedTimeZone zone(kIndia);
        binary = DateTime(2024, 1, 10, 10, 0, 0, DateTimeKind::Local).ToBinary();
    }
    ScopedTimeZone zone(kNewYork);
    const DateTime read = *DateTime::FromBinary(binary);
    EXPECT_EQ(read.ToIsoString(), "2024-01-09T23:30:00.0000000");
    EXPECT_EQ(read.ToUniversalTime().ToIsoString(), "2024-01-10T04:30:00.0000000Z");
}

TEST(DateTimeTest, NowIsLocalAndAgreesWithUtcNow) {
    ScopedTimeZone zone(kNewYork);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    // The offset is -5 or -4 hours depending on the day the test runs. The two clocks are read one
    // after the other, so up to a second of difference is allowed.
    const std::int64_t offset = local.Ticks() - utc.Ticks();
    const bool isEstOrEdt = std::llabs(offset + 5 * DateTime::kTicksPerHour) < DateTime::kTicksPerSecond ||
                            std::llabs(offset + 4 * DateTime::kTicksPerHour) < DateTime::kTicksPerSecond;
    EXPECT_TRUE(isEstOrEdt) << offset;
}

TEST(DateTimeTest, NowReadsTheEngineClockWhichAdvancesWithTheSimulation) {
    ScopedTimeZone zone(kIndia);
    engine::Time::Reset();
    engine::WallClock::StartSimulated(*engine::WallClock::ParseUtc("2026-01-01T09:00:00Z"));
    EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2026-01-01T09:00:00.0000000Z");
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2026-01-01T14:30:00.0000000");
    // 90 frames of 1/60 s add up to the 1.5 s expected below.
    for (int i = 0; i < 90; ++i) engine::Time::BeginFrame(1.0 / 60.0);  // 1.5 s, whatever the scale
    EXPECT_EQ(DateTime::UtcNow().ToIsoString(), "2026-01-01T09:00:01.5000000Z");
    // Clock and time are shared by the whole process, so later tests would otherwise see the
    // simulated date.
    engine::WallClock::UseRealTime();
    engine::Time::Reset();
    EXPECT_GT(DateTime::UtcNow().Year(), 2025);
}

TEST(DateTimeExtensionTest, IsDayAfterComparesCalendarDatesOnly) {
    struct Case {
        DateTime current, compare;
        bool expected;
    };
    // The first row is two minutes apart but crosses midnight, so it counts; the next is almost a
    // whole day apart on one date and does not.
    const Case cases[] = {
        {DateTime(2024, 1, 1, 0, 1, 0), DateTime(2023, 12, 31, 23, 59, 0), true},
        {DateTime(2024, 3, 5, 0, 0, 0), DateTime(2024, 3, 5, 23, 59, 59), false},
        {DateTime(2024, 3, 5, 23, 59, 59), DateTime(2024, 3, 5, 0, 0, 0), false},
        {DateTime(2023, 12, 31), DateTime(2024, 1, 1), false},
        {DateTime(2022, 6, 30), DateTime(2023, 1, 1), false},  // earlier year, later month
        {DateTime(2024, 2, 1), DateTime(2024, 1, 31), true},
        {DateTime(2024, 1, 2), DateTime(2024, 1, 1), true},
        {DateTime(2024, 1, 1), DateTime::MinValue(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeExtension::IsDayAfter(c.current, c.compare), c.expected)
            << c.current << " vs " << c.compare;
}

TEST(DateTimeExtensionTest, MinuteAndHourFormatsPadEachPartToTwoDigits) {
    struct Case {
        int seconds;
        const char* minutes;
        const char* hours;
    };
    // Minutes are not carried into hours in the short format: 3725 s is 62:05 there and 01:02:05
    // in the long one. Parts wider than two digits are kept whole, as in 6000:00.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},     {59, "00:59", "00:00:59"},        {60, "01:00", "00:01:00"},
        {125, "02:05", "00:02:05"},   {3599, "59:59", "00:59:59"},      {3725, "62:05", "01:02:05"},
        {6000, "100:00", "01:40:00"}, {360000, "6000:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DateTimeExtension::GetMinuteFormat(c.seconds), c.minutes);
        EXPECT_EQ(DateTimeExtension::GetHourFormat(c.seconds), c.hours);
        // Float seconds are truncated towards zero.
        EXPECT_EQ(DateTimeExtension::ToMinuteFormat(static_cast<float>(c.seconds) + 0.75f), c.minutes);
        EXPECT_EQ(DateTimeExtension::GetHourFormat(static_cast<float>(c.seconds) + 0.75f), c.hours);
    }
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(std::nanf("")), "00:00");
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(-0.5f), "00:00");
    // A negative integer is not clamped: -5 / 60 is 0 and -5 % 60 is -5, whose text already has
    // two characters and gets no padding.
    EXPECT_EQ(DateTimeExtension::GetMinuteFormat(-5), "00:-5");
}

// The fill is repeated once per missing character, not cut to the width: "7" lacks three of four,
// so "ab" is added three times and the result has seven characters. With nothing missing, or a
// negative width, the text comes back unchanged.
TEST(StringExtensionTest, PadLeftRepeatsTheFillForEachMissingCharacter) {
    EXPECT_EQ(StringExtension::PadLeft("5", 2, "0"), "05");
    EXPECT_EQ(StringExtension::PadLeft("", 2, "0"), "00");
    EXPECT_EQ(StringExtension::PadLeft("42", 2, "0"), "42");
    EXPECT_EQ(StringExtension::PadLeft("100", 2, "0"), "100");
    EXPECT_EQ(StringExtension::PadLeft("7", 4, "ab"), "ababab7");
    EXPECT_EQ(StringExtension::PadLeft("7", -3, "0"), "7");
}

}  // namespace
}  // namespace OrvikExtension::test
