#pragma once
// Which parts of a character controller's capsule touched something during its last Move.
#include <cstdint>

namespace engine {

enum class CollisionFlags : std::uint8_t {
    None = 0,
    /// The sideways part of the move was blocked (walls, step faces too high to climb).
    Sides = 1,
    /// The head hit something while moving up.
    Above = 2,
    /// The feet rest on or hit something below (floor, slope, step top).
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when every flag of `wanted` is set in `flags`.
constexpr bool HasFlags(CollisionFlags flags, CollisionFlags wanted) {
    return wanted != CollisionFlags::None && (flags & wanted) == wanted;
}

}  // namespace engine
