/*
 * Converts between tick counts, calendar parts, the device's local time and the packed 64-bit
 * form. Calendar parts are worked out from the ticks on demand through day numbers, and results
 * are clamped to the representable range instead of overflowing. The local conversions and the
 * binary form share the two offset look-ups, one keyed by a UTC instant and the other by a local
 * clock reading, so a local value must go through the one that matches what it holds.
 */
#include "toolkit/Datas/DateTime.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/CivilDate.h"
#include "engine/core/WallClock.h"

namespace OrvikExtension {

namespace {

constexpr std::uint64_t kUtcBit = 1ull << 62;
constexpr std::uint64_t kLocalBit = 1ull << 63;
constexpr std::uint64_t kTicksMask = kUtcBit - 1;
/// 2^62: where negative UTC ticks of a local time wrap to.
constexpr std::int64_t kTicksCeiling = static_cast<std::int64_t>(kUtcBit);

using engine::DaysFromCivil;
// Civil day numbers count from 1970-01-01, so 0001-01-01 is day -719162. Adding or subtracting
// this constant moves between them and days since year 1, and kUnixEpochTicks relies on the same
// figure.
static_assert(DaysFromCivil(1, 1, 1) == -719'162);

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilOf(std::int64_t ticks) {
    const engine::CivilDate date =
        engine::CivilFromDays(ticks / DateTime::kTicksPerDay + DaysFromCivil(1, 1, 1));
    return {static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day)};
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February has 29 days in years divisible by 4, except centuries not divisible by 400: 2000 is
    // a leap year, 1900 is not. The month must already be 1..12, as it indexes the table.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Rounds towards negative infinity where plain division rounds towards zero. One tick before 1970
// gives second -1, not 0, so earlier instants fall in the second that contains them. The divisor
// must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t ClampTicks(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // The day is clamped last because its limit depends on the clamped year and month: 2023-02-31
    // becomes 2023-02-28.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                              DaysFromCivil(1, 1, 1);
    ticks_ = days * kTicksPerDay + std::clamp(hour, 0, 23) * kTicksPerHour +
             std::clamp(minute, 0, 59) * kTicksPerMinute + std::clamp(second, 0, 59) * kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
    // The engine's clock: the device's in play, a set instant in headless and replayed runs.
    return DateTime(kUnixEpochTicks + engine::WallClock::UnixTicksNow(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return CivilOf(ticks_).year;
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Saturate instead of overflowing: both operands stay far inside 64 bits once clamped.
    const std::int64_t delta = std::clamp<std::int64_t>(ticks, -kMaxTicks - 1, kMaxTicks + 1);
    return DateTime(ticks_ + delta, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // NaN or infinite input leaves the date unchanged.
    if (!std::isfinite(ticks)) return *this;
    // Casting a double outside the 64-bit range is undefined, so it is first held to 5e18 either
    // way, below the limit of about 9.2e18 and still beyond the whole date range.
    return AddTicks(static_cast<std::int64_t>(std::clamp(ticks, -1e19 / 2, 1e19 / 2)));
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86400.0);
}

std::int64_t DateTime::LocalUtcOffsetAtUtc(std::int64_t utcTicks) {
    const time_t seconds = static_cast<time_t>(FloorDiv(utcTicks - kUnixEpochTicks, kTicksPerSecond));
    tm local{};
    // When the system cannot convert the instant, local time is treated as equal to UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t DateTime::LocalUtcOffsetAtLocal(std::int64_t localTicks) {
    // The offset in force at the instant whose local clock reads `localTicks`: guess with the
    // reading taken as UTC, then once more at the instant that guess gives.
    const std::int64_t guess = LocalUtcOffsetAtUtc(localTicks);
    // With a fixed offset of +2 hours, a reading of 12:00 gives a guess of +2 and the second
    // look-up is made at 10:00 UTC, the real instant. This matters near a clock change, where the
    // two look-ups can differ.
    return LocalUtcOffsetAtUtc(localTicks - guess);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - LocalUtcOffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + LocalUtcOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        std::int64_t utc = ticks_ - LocalUtcOffsetAtLocal(ticks_);
        // Midnight of 0001-01-01 at UTC+7 is -7 hours in UTC. Adding 2^62 makes it a positive
        // number below 2^62, which leaves the two kind bits clear for the OR that follows.
        if (utc < 0) utc += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(utc) | kLocalBit);
    }
    const std::uint64_t kindBits = kind_ == DateTimeKind::Utc ? kUtcBit : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kindBits);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const std::uint64_t bits = static_cast<std::uint64_t>(data);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
    // The local bit is tested first, so a value with both kind bits set is read as local.
    if (bits & kLocalBit) {
        // A local time's UTC instant may lie up to a day before 0001-01-01 (then it wrapped).
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) return std::nullopt;
        // Only the offset look-up uses the clamped instant. The offset is added to the unclamped
        // ticks, so -7 hours plus 7 hours returns exactly to midnight of 0001-01-01.
        const std::int64_t local = ticks + LocalUtcOffsetAtUtc(ClampTicks(ticks));
        return DateTime(ClampTicks(local), DateTimeKind::Local);
    }
    if (ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, (bits & kUtcBit) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
    const Civil c = CivilOf(ticks_);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%s", c.year, c.month, c.day, Hour(),
                  Minute(), Second(), static_cast<long long>(ticks_ % kTicksPerSecond),
                  kind_ == DateTimeKind::Utc ? "Z" : "");
    return text;
}

}  // namespace OrvikExtension
