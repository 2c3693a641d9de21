#pragma once
// RGBA colour with float channels in 0..1 (values outside are allowed for HDR maths).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }

    /// Parses "#RGB", "#RRGGBB" or "#RRGGBBAA" (the "#" is optional). Nothing on bad input.
    static std::optional<Color> FromHex(std::string_view text);
    /// "RRGGBB" in upper case (alpha left out).
    std::string ToHexRGB() const;
    /// "RRGGBBAA" in upper case; channels clamped to 0..1, scaled to 255 and rounded.
    std::string ToHexRGBA() const;

    static Color Lerp(Color a, Color b, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
