#pragma once
// The animator's name hash: 32-bit FNV-1a of the name's bytes. Hash a parameter or state name once
// (when a component is created) and pass the number on every frame.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
