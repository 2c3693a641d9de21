#include "engine/platform/WebUrl.h"

#include <cctype>

namespace engine {

std::string UrlScheme(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return {};
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 >= url.size()) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

std::string RedactedUrl(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    std::string out(url.substr(0, cut));
    if (cut != std::string_view::npos) out += url[cut] == '?' ? "?..." : "#...";
    // Control characters would break the log line.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

}  // namespace engine
