#pragma once
// A fingerprint of the simulated state: every object's name, activity and world pose, the game
// time, the random source's state and the settings store's values (with whether writes are
// still pending). Printed every N frames and written into recordings, so a replay can prove it
// still plays the same.
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace obby {

std::uint64_t ComputeStateDigest(const engine::Scene& scene);
/// 16 hex digits, as replay files hold them.
std::string FormatDigest(std::uint64_t digest);
/// "digest frame=<n> value=<16 hex digits>"
std::string FormatDigestLine(std::int64_t frame, std::uint64_t digest);

}  // namespace obby
