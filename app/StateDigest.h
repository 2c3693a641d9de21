#pragma once
// A fingerprint of the simulated state (every object's name, activity and world pose, plus the
// game clock), printed every N frames so a replay can prove it still plays the same.
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace obby {

std::uint64_t ComputeStateDigest(const engine::Scene& scene);
/// "digest frame=<n> value=<16 hex digits>"
std::string FormatDigestLine(std::int64_t frame, std::uint64_t digest);

}  // namespace obby
