#pragma once
// What a replay file carries besides input: its header (the calendar clock, seed and scene it
// was recorded with) and the state digests written while recording, for --check.
//   # clock: 2026-01-01T09:00:00Z
//   # seed: 3
//   # scene: playground
//   {"frame": 29, "digest": "00c0ffee00c0ffee"}
// A digest line's frame is the replay frame (counted from 0) at whose end the digest was taken.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace obby {

struct ReplayInfo {
    std::optional<std::int64_t> clockUnixTicks;
    std::optional<std::uint64_t> seed;
    std::string scene;
    /// Replay frame → digest (16 hex digits).
    std::map<std::int64_t, std::string> digests;
};

/// Reads the header and digests of a replay file; nothing (with `error` set) if it cannot be
/// read or a header line is malformed.
std::optional<ReplayInfo> ReadReplayInfo(const std::string& path, std::string& error);
struct AppOptions;
/// Fills what the command line left open from the replay's header (seed, scene, clock), and
/// with --check and no --frames, runs to the last digest.
void ApplyReplayInfo(const ReplayInfo& info, AppOptions& options);
/// The header lines a recording starts with.
std::string FormatReplayHeader(std::int64_t clockUnixTicks, std::uint64_t seed, const std::string& scene);

}  // namespace obby
