#pragma once
// Small, strict reading of addresses before anything is fetched or opened.
#include <string>
#include <string_view>

namespace engine {

/// The scheme of an absolute address in lower case ("https"), or "" when there is none or the
/// address holds spaces or control characters.
std::string UrlScheme(std::string_view url);
/// The address for log lines: the user name and password ("...@host"), the path's ";params",
/// the query and the fragment (which may carry keys and tokens) are cut off and control
/// characters replaced: "https://...@example.org/a;...?...".
std::string RedactedUrl(std::string_view url);

}  // namespace engine
