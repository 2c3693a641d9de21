/*
 * Converts between UTF-8 bytes and code points, with Decode looping over Next and Encode over
 * Append, both putting kReplacement in place of invalid values.
 */
#include "engine/render/Utf8.h"

namespace engine::Utf8 {

// Requires offset < text.size(). C3 A9 gives 3 from the lead, then (3 << 6) | 0x29 = 0xE9.
char32_t Next(std::string_view text, size_t& offset) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(offset);
    ++offset;
    if (lead < 0x80) return lead;

    // Length and payload bits of the lead byte; continuation or invalid leads are replaced.
    int extra;
    char32_t cp;
    // Smallest value that needs this length; C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    // The byte that breaks a sequence is not consumed, so the next call reads it as a lead.
    for (int i = 0; i < extra; ++i) {
        // A truncated sequence consumes only the bytes that belong to it.
        if (offset >= text.size() || (byte(offset) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(offset) & 0x3F);
        ++offset;
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

// U+20AC takes the three-byte branch and becomes E2 82 AC.
void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) Append(out, c);
    return out;
}

}  // namespace engine::Utf8
