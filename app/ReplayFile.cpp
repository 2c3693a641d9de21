/*
 * Reads the header and digest lines of a replay file, merges them into the run's options, and
 * writes the header for new recordings. Reader and writer share the same prefixes, so a change to
 * one of them changes both sides but leaves older recordings unrecognised. Reading is a single
 * pass that gives up at the first malformed clock or seed.
 */
#include "app/ReplayFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "engine/core/WallClock.h"
#include "engine/input/ScriptedInputBackend.h"

namespace obby {

namespace {
constexpr std::string_view kClock = "# clock: ";
constexpr std::string_view kSeed = "# seed: ";
constexpr std::string_view kScene = "# scene: ";

bool StartsWith(const std::string& s, std::string_view prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the line is
    // not scanned.
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

std::optional<ReplayInfo> ReadReplayInfo(const std::string& path, std::string& error) {
    // The same limits as the input reader's, checked before anything is read: a folder, a
    // device (/dev/zero) or a pipe would otherwise be read without end.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read replay file " + path + " (" + (ec ? ec.message() : "no such file") + ")";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read replay file " + path + ": not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > engine::ScriptedInputBackend::kMaxFileBytes) {
        error = "cannot read replay file " + path + ": larger than " +
                std::to_string(engine::ScriptedInputBackend::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read replay file " + path;
        return std::nullopt;
    }
    ReplayInfo info;
    std::string line;
    int number = 0;
    // The line number is captured by reference, so a message names the line being read, as in
    // "run.txt:2: seed: expected a whole number".
    auto bad = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Binary mode keeps the carriage return of CRLF files. Left in place, it would make "#
        // seed: 3" fail the whole-number test and become part of the scene name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StartsWith(line, kClock)) {
            info.clockUnixTicks = engine::WallClock::ParseUtc(std::string_view(line).substr(kClock.size()));
            if (!info.clockUnixTicks) return bad("clock: expected a time like 2026-01-01T09:00:00Z");
        } else if (StartsWith(line, kSeed)) {
            const std::string_view v = std::string_view(line).substr(kSeed.size());
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            // Parsing must use up the whole text: "3x" stops after the 3 and is refused, as are an
            // empty value, a minus sign and a number beyond 64 bits.
            if (ec != std::errc() || end != v.data() + v.size()) return bad("seed: expected a whole number");
            info.seed = seed;
        } else if (StartsWith(line, kScene)) {
            info.scene = line.substr(kScene.size());
        } else if (line.find("\"digest\"") != std::string::npos) {
            // Input lines are the input reader's business (it reports their faults); only
            // digests are read here.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            // Parsing without exceptions yields a discarded value for broken JSON, which is not an
            // object and so is skipped. If a frame appears twice, the later digest replaces the
            // earlier one.
            if (j.is_object() && j.contains("frame") && j["frame"].is_number_integer() &&
                j.contains("digest") && j["digest"].is_string())
                info.digests[j["frame"].get<std::int64_t>()] = j["digest"].get<std::string>();
        }
    }
    return info;
}

// Values given on the command line win over the header. This has to run before Boot, which uses
// the seed, scene and clock from the options.
void ApplyReplayInfo(const ReplayInfo& info, AppOptions& options) {
    if (info.seed && !options.seedGiven) options.seed = *info.seed;
    if (!info.scene.empty() && options.scene.empty()) options.scene = info.scene;
    if (info.clockUnixTicks && options.clock.empty())
        options.clock = engine::WallClock::FormatUtc(*info.clockUnixTicks);
    // The map is ordered by frame, so its last entry is the highest one. Frames count from 0, so a
    // last digest at frame 119 needs 120 frames.
    if (options.check && options.frames == 0 && !info.digests.empty())
        options.frames = static_cast<int>(info.digests.rbegin()->first + 1);
}

std::string FormatReplayHeader(std::int64_t clockUnixTicks, std::uint64_t seed, const std::string& scene) {
    return std::string(kClock) + engine::WallClock::FormatUtc(clockUnixTicks) + "\n" + std::string(kSeed) +
           std::to_string(seed) + "\n" + std::string(kScene) + scene + "\n";
}

}  // namespace obby
