/*
 * Turns a 64-bit seed into four state words and draws integers and floats from them, with one
 * shared instance behind Random.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
    // SplitMix advances seed in place, so the two calls give different values.
    const std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    // Setting a bit keeps the state from being all zero, which would yield zeros forever.
    s_[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t RandomSource::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the result reach 1.
float RandomSource::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - min);
    // For Range(-2, 3) the span is 5, so a remainder of 4 gives 2.
    return min + static_cast<int>(NextU32() % span);
}

RandomSource& Random::Source() {
    static RandomSource source;
    return source;
}

}  // namespace engine
