/*
 * Tells the time from the system clock or from a simulated start instant, and converts ticks to
 * and from UTC text. One shared state picks the source: StartSimulated pairs a start instant with
 * the current unscaled time, and UnixTicksNow adds the time elapsed since, until UseRealTime
 * clears it. ParseUtc and FormatUtc use none of that state; both work through a count of days
 * since 1970.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/CivilDate.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct ClockState {
    bool simulated = false;
    std::int64_t startTicks = 0;
    double startUnscaled = 0;
};
ClockState clockState;

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `n` digits at `pos`.
bool Digits(std::string_view s, size_t& pos, int n, int& out) {
    if (pos + static_cast<size_t>(n) > s.size()) return false;
    out = 0;
    for (int i = 0; i < n; ++i) {
        const char c = s[pos++];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}
// Moves `pos` on even when the character differs, so a failed call can't be retried with another
// character; ParseUtc gives up at the first failure.
bool Expect(std::string_view s, size_t& pos, char c) {
    return pos < s.size() && s[pos++] == c;
}
}  // namespace

std::int64_t WallClock::UnixTicksNow() {
    // Computed from the start each time instead of accumulated, so rounding doesn't add up: 1.5 s
    // after the start gives startTicks + 15,000,000.
    if (clockState.simulated)
        return clockState.startTicks +
               std::llround((Time::unscaledTime() - clockState.startUnscaled) * static_cast<double>(kTicksPerSecond));
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
               since)
        .count();
}

void WallClock::UseRealTime() {
    clockState = ClockState{};
}

void WallClock::StartSimulated(std::int64_t startUnixTicks) {
    clockState.simulated = true;
    clockState.startTicks = startUnixTicks;
    clockState.startUnscaled = Time::unscaledTime();
}

bool WallClock::IsSimulated() {
    return clockState.simulated;
}

std::optional<std::int64_t> WallClock::ParseUtc(std::string_view s) {
    size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, month) ||
        !Expect(s, pos, '-') || !Digits(s, pos, 2, day) || !Expect(s, pos, 'T') || !Digits(s, pos, 2, hour) ||
        !Expect(s, pos, ':') || !Digits(s, pos, 2, minute) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        // The weight of a digit drops tenfold each time: ".25" adds 2 * 1,000,000 and 5 * 100,000,
        // giving 2,500,000 ticks. From the eighth digit on the weight is 0, so finer digits are
        // accepted but cut off.
        std::int64_t scale = kTicksPerSecond;
        const size_t first = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            scale /= 10;
            fraction += (s[pos] - '0') * scale;
            ++pos;
        }
        if (pos == first) return std::nullopt;
    }
    if (!Expect(s, pos, 'Z') || pos != s.size()) return std::nullopt;
    // The month is checked before DaysInMonth runs, since that function indexes its table with
    // month - 1.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + second * kTicksPerSecond + fraction;
}

std::string WallClock::FormatUtc(std::int64_t unixTicks) {
    std::int64_t secs = unixTicks / kTicksPerSecond;
    // Division truncates toward zero, but times before 1970 must round down: tick -1 becomes
    // second -1, then day -1 with remainder 86399, printed as 1969-12-31T23:59:59Z.
    if (unixTicks < 0 && unixTicks % kTicksPerSecond != 0) --secs;
    std::int64_t days = secs / 86400;
    std::int64_t rem = secs % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(date.year),
                  date.month, date.day, static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60),
                  static_cast<int>(rem % 60));
    return buf;
}

}  // namespace engine
