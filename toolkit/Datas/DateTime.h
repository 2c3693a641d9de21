#pragma once
// A calendar date and time of day, counted in 100-nanosecond ticks since 0001-01-01 00:00:00
// (proleptic Gregorian calendar), with a kind: unspecified, universal (UTC) or local time.
// Its 64-bit binary form (ToBinary / FromBinary) is what stored date-times hold:
//   bits 0-61  ticks; for a local time the ticks of the same instant in UTC (local ticks minus
//              the device's UTC offset at that moment; a negative result wraps by adding 2^62)
//   bits 62-63 kind: 00 unspecified, 01 (bit 62) UTC, 10 (bit 63) local
// Reading a local value converts the stored UTC instant back with the device's offset for that
// instant (its time-zone rules, so summer and winter times both round-trip exactly).
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace OrvikExtension {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
    /// 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

    /// 0001-01-01 00:00:00, unspecified kind (the earliest representable date).
    constexpr DateTime() = default;
    /// `ticks` clamped to 0..kMaxTicks.
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}
    /// Out-of-range parts are clamped (year 1..9999, month 1..12, day to the month's length,
    /// hour 0..23, minute and second 0..59).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
    /// The device's current time, local kind.
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    /// Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }
    /// Later (or earlier, for negative values) by `ticks`; clamped to the representable range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    /// The same instant in UTC. An unspecified time is taken as local.
    DateTime ToUniversalTime() const;
    /// The same instant in local time. An unspecified time is taken as UTC.
    DateTime ToLocalTime() const;

    /// The 64-bit binary form (header comment).
    std::int64_t ToBinary() const;
    /// Decodes a binary form; nothing when it holds ticks outside the representable range.
    static std::optional<DateTime> FromBinary(std::int64_t data);

    /// The device's offset from UTC at a UTC instant / at a local clock reading, in ticks.
    static std::int64_t LocalUtcOffsetAtUtc(std::int64_t utcTicks);
    static std::int64_t LocalUtcOffsetAtLocal(std::int64_t localTicks);

    /// "2024-01-01T00:00:00.0000000" (+ "Z" for UTC), for logs and test messages.
    std::string ToIsoString() const;

    /// Instants compare by ticks alone (the kind is not converted), like clock readings.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline std::ostream& operator<<(std::ostream& out, const DateTime& d) {
    return out << d.ToIsoString();
}

}  // namespace OrvikExtension
