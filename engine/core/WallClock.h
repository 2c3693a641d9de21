#pragma once
// The calendar clock, for game code that counts days and hours (daily logins, refill timers,
// spacing between ads); the toolkit's DateTime::Now/UtcNow read it. Real time by default.
// Headless, recorded and replayed runs start it at a set instant instead, and from then on it
// advances with the simulation's unscaled seconds, so those runs read the same dates every time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;  // 100 ns ticks

    /// Now, in 100 ns ticks since 1970-01-01T00:00:00Z.
    static std::int64_t UnixTicksNow();
    /// Reads the device's clock (the default).
    static void UseRealTime();
    /// Reads `startUnixTicks` at this moment of the simulation, then advances with its unscaled
    /// time (Time::unscaledTime), never with the device's clock.
    static void StartSimulated(std::int64_t startUnixTicks);
    static bool IsSimulated();

    /// "2026-01-01T09:00:00Z", optionally with a fraction of a second ("…:00.25Z"); years
    /// 1970..9999. Nothing when malformed or out of range.
    static std::optional<std::int64_t> ParseUtc(std::string_view text);
    /// The form ParseUtc reads, to whole seconds ("2026-01-01T09:00:00Z").
    static std::string FormatUtc(std::int64_t unixTicks);
};

}  // namespace engine
