#pragma once
// UTF-8 decoding and encoding. Malformed bytes (stray continuation bytes, overlong forms,
// surrogates, truncated sequences, values past U+10FFFF) each decode to U+FFFD, so text from
// content never stops a layout.
#include <string>
#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// The code points of `text`.
std::u32string Decode(std::string_view text);
/// Decodes one code point at `offset` and moves `offset` past it (by at least one byte).
char32_t Next(std::string_view text, size_t& offset);
/// Appends the UTF-8 form of `codepoint` (invalid ones as U+FFFD).
void Append(std::string& out, char32_t codepoint);
std::string Encode(std::u32string_view text);

}  // namespace engine::Utf8
