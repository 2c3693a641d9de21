#pragma once
// The engine's seeded random source (xoshiro128**). The same seed gives the same numbers on
// every machine, so seeded headless runs replay exactly.
#include <array>
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform float in [min, max] (both included).
    float Range(float min, float max);
    /// Uniform int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    /// The generator's whole state (for state digests).
    std::array<std::uint32_t, 4> State() const { return {s_[0], s_[1], s_[2], s_[3]}; }

private:
    std::uint32_t s_[4];
};

/// The process-wide source the game draws from (seeded by --seed).
class Random {
public:
    static RandomSource& Source();
    static void InitState(std::uint64_t seed) { Source().Seed(seed); }
    static float Value() { return Source().Value(); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
};

}  // namespace engine
