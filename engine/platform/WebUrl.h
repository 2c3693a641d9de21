#pragma once
// Small, strict reading of addresses before anything is fetched or opened.
#include <string>
#include <string_view>

namespace engine {

/// The scheme of an absolute address in lower case ("https"), or "" when there is none or the
/// address holds spaces or control characters.
std::string UrlScheme(std::string_view url);
/// The address for log lines: the query and fragment (which may carry keys) are cut off and
/// control characters replaced.
std::string RedactedUrl(std::string_view url);

}  // namespace engine
