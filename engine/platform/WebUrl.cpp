/*
 * Reads the scheme of an address and shortens addresses for log lines, by text search alone:
 * nothing is decoded or looked up. The two functions are independent and keep no state, and
 * neither reports an error; an address that cannot be read as expected gives an empty scheme or is
 * redacted as far as its separators allow.
 */
#include "engine/platform/WebUrl.h"

#include <cctype>

namespace engine {

std::string UrlScheme(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return {};
    const size_t colon = url.find(':');
    // A colon at the very start or end gives no scheme, so "http:" alone returns "".
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // The first character must be a letter, so "1a:x" and "C d:x" give no scheme, while
        // "a+b:x" gives "a+b".
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::string RedactedUrl(std::string_view url) {
    // Step 1: the query and fragment (keys, tokens) go.
    const size_t cut = url.find_first_of("?#");
    std::string_view kept = url.substr(0, cut);
    std::string tail = cut == std::string_view::npos ? "" : url[cut] == '?' ? "?..." : "#...";

    // Step 2: so do ";params" of the path (session ids) ...
    std::string out;
    const size_t authorityStart = kept.find("://");
    const size_t pathStart =
        authorityStart == std::string_view::npos ? 0 : kept.find('/', authorityStart + 3);
    // With an authority but no path the search starts at the end and finds nothing, so the host
    // stays whole.
    if (const size_t semicolon =
            kept.find(';', pathStart == std::string_view::npos ? kept.size() : pathStart);
        semicolon != std::string_view::npos) {
        kept = kept.substr(0, semicolon);
        tail = ";..." + tail;
    }
    // ... and the user name and password before the host.
    if (authorityStart != std::string_view::npos) {
        const std::string_view authority = kept.substr(
            authorityStart + 3,
            pathStart == std::string_view::npos ? std::string_view::npos : pathStart - authorityStart - 3);
        // The last '@' counts, because a password may hold one: "u:p@q@host" becomes "...@host".
        if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
            out = std::string(kept.substr(0, authorityStart + 3)) + "...@" +
                  std::string(kept.substr(authorityStart + 3 + at + 1));
        }
    }
    if (out.empty()) out = std::string(kept);
    out += tail;
    // Control characters would break the log line.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

}  // namespace engine
