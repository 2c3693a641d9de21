/*
 * Converts colours to and from hex text and blends them. Parsing rejects a wrong length or a
 * non-hex character as a whole, while writing clamps each channel, so values above 1 do not
 * survive a round trip.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping first keeps the result within two hex digits; 0.5 gives 127.5, which rounds to 128,
// written as 80.
int Channel255(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    int digits[8];
    for (size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Multiplying by 17 repeats the digit: 8 becomes 136, which is hex 88, and F becomes 255.
    if (text.size() == 3)
        return Color(digits[0] * 17 / 255.f, digits[1] * 17 / 255.f, digits[2] * 17 / 255.f, 1.f);
    auto byte = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f; };
    return Color(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.f);
}

std::string Color::ToHexRGB() const {
    // Six digits and the terminating zero need 7 bytes.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", Channel255(r), Channel255(g), Channel255(b));
    return buf;
}

std::string Color::ToHexRGBA() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Channel255(r), Channel255(g), Channel255(b), Channel255(a));
    return buf;
}

Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
